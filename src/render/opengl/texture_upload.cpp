// Upload of a decoded RGBA image as an OpenGL texture with a GLU-built mip chain.
#include "render/opengl/texture_upload.h"

#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/fs/path.h"
#include "platform/gl/gl_api.h"
#include "platform/image/image_decoders.h"
#include "platform/window/message_box.h"

// GLuint names are returned as GlTextureName without conversion.
static_assert(std::is_same_v<GlTextureName, GLuint>);

GlTextureName UploadTexture(const platform::gfx::RgbaImage& image) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Pixel rows are read tightly packed, with no padding assumed between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Trilinear minification needs the mip chain built below; without the levels the texture would
  // not be usable with this filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  // GLU builds every level down to 1 x 1 and rescales sizes that are not powers of two first.
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, static_cast<GLint>(image.width), static_cast<GLint>(image.height), GL_RGBA,
                    GL_UNSIGNED_BYTE, image.pixels.data());
  // Leaves no texture bound; Set binds the name again when it is drawn with.
  glBindTexture(GL_TEXTURE_2D, 0);
  return name;
}

namespace {

using RgbaDecoder = std::string (*)(std::FILE*, platform::gfx::RgbaImage*);

// A file that cannot be opened is the one failure with a box; a refused file is only logged.
GlTextureName DecodeAndUpload(RgbaDecoder decode, const char* path) {
  std::string why;
  // fclose runs on every return path once the file has opened.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::OpenFile(path, "rb", &why), std::fclose);
  if (!file) {
    platform::gfx::LogImageRefusal(path, why);
    platform::MessageBox("FILE_LOAD_ERROR", "ERROR!!", platform::MB_OK);
    return 0;
  }
  platform::gfx::RgbaImage image;
  // The decoder reports success by returning no reason text.
  why = decode(file.get(), &image);
  if (!why.empty()) {
    platform::gfx::LogImageRefusal(path, why);
    return 0;
  }
  // The upload happens only after a full decode, so no GL texture is made for a refused file.
  return UploadTexture(image);
}

}  // namespace

// The two loaders differ only in the decoder they pass.
GlTextureName LoadPNG(const char* path) { return DecodeAndUpload(platform::gfx::DecodePngRgba, path); }

GlTextureName LoadTGA(const char* path) { return DecodeAndUpload(platform::gfx::DecodeTgaRgba, path); }
