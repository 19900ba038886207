// Direct3D 9 texture: an image file loaded through the device's texture-from-file helper, or a
// video file handed to the video texture.
#pragma once
#include "platform/gfx/device.h"
#include "render/texture_interface.h"

class TextureDX9Interface : public TextureInterface {
 public:
  static constexpr const char* kFailureCaption = "Create Texture File ERROR!! : texturedx9_interface";

  // Releases the device texture, if any, and keeps the object empty.
  void Release() override;
  // Binds the texture to stage 0; an empty texture unbinds the stage.
  void Set() override;
  // ".jpg", ".png", ".tga", ".bmp", ".dds" (exactly, lower case) as images, ".avi" as a video; a
  // load that fails shows a box naming the file; any other extension fails without a message.
  bool Load(const char* path) override;

  platform::gfx::Texture* GetTexture() const { return texture_; }

 private:
  platform::gfx::Texture* texture_ = nullptr;
};
