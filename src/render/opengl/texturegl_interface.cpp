// OpenGL texture loading by extension, with the load-failure box naming the file.
#include "render/opengl/texturegl_interface.h"

#include "platform/gl/gl_api.h"
#include "platform/window/message_box.h"
#include "platform/fs/split_path.h"

void TextureGLInterface::Release() {
  // Name 0 means no texture, so a second Release does nothing.
  if (textureName_ == 0) return;
  glDeleteTextures(1, &textureName_);
  textureName_ = 0;
}

void TextureGLInterface::Set() { glBindTexture(GL_TEXTURE_2D, textureName_); }

bool TextureGLInterface::Load(const char* path) {
  // Only the file name and extension go into the box, not the directory.
  const platform::PathParts parts = platform::SplitPath(path);
  const std::string displayName = parts.fname + parts.ext;
  // The comparison is exact, so ".PNG" takes the silent failure.
  if (parts.ext == ".png") textureName_ = LoadPNG(path);
  else if (parts.ext == ".tga") textureName_ = LoadTGA(path);
  else return false;
  // A 0 name from either loader shows the warning box naming the file, for example "wall.png".
  if (textureName_ != 0) return true;
  platform::MessageBox(displayName.c_str(), "Create Texture File ERROR!! : texturegl_interface",
                       platform::MB_OK | platform::MB_ICONWARNING);
  return false;
}
