// OpenGL texture: PNG and TGA files read by our own readers and uploaded with mipmaps.
#pragma once
#include "render/texture_interface.h"
#include "render/opengl/texture_upload.h"

class TextureGLInterface : public TextureInterface {
 public:
  // Deletes the OpenGL texture, if any, and keeps the object empty.
  void Release() override;
  // Binds the texture to GL_TEXTURE_2D (name 0 unbinds).
  void Set() override;
  // ".png" or ".tga" (exactly, lower case); any other extension fails without a message.
  bool Load(const char* path) override;

  GlTextureName GetTextureName() const { return textureName_; }

 private:
  GlTextureName textureName_ = 0;
};
