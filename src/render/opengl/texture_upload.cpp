// Upload of a decoded RGBA image as an OpenGL texture with a GLU-built mip chain.
#include "render/opengl/texture_upload.h"

#include <type_traits>

#include "platform/gfx/gl/gl_api.h"

static_assert(std::is_same_v<GlTextureName, GLuint>);

GlTextureName UploadTexture(const platform::gfx::RgbaImage& image) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, static_cast<GLint>(image.width), static_cast<GLint>(image.height), GL_RGBA,
                    GL_UNSIGNED_BYTE, image.pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return name;
}

namespace {

GlTextureName DecodeAndUpload(bool (*decode)(const char*, platform::gfx::RgbaImage*), const char* path) {
  platform::gfx::RgbaImage image;
  return decode(path, &image) ? UploadTexture(image) : 0;
}

}  // namespace

GlTextureName LoadPNG(const char* path) { return DecodeAndUpload(platform::gfx::DecodePNG, path); }

GlTextureName LoadTGA(const char* path) { return DecodeAndUpload(platform::gfx::DecodeTGA, path); }
