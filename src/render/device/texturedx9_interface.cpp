// Direct3D 9 texture loading by extension, with the load-failure box naming the file.
#include "render/device/texturedx9_interface.h"

#include <string>

#include "platform/d3dx/d3dx_texture.h"
#include "platform/window/message_box.h"
#include "platform/fs/split_path.h"
#include "render/device/renderer_dx9.h"
#include "video/video_texture.h"

namespace {

// Each entry is compared by exact string equality with the extension SplitPath returns.
constexpr const char* kTextureFormats[] = {".jpg", ".png", ".tga", ".bmp", ".dds"};
constexpr const char* kVideoFormat = ".avi";

bool IsImageExtension(const std::string& ext) {
  for (const char* format : kTextureFormats) {
    if (ext == format) return true;
  }
  return false;
}

}  // namespace

// Once texture_ is null, repeat calls do nothing.
void TextureDX9Interface::Release() {
  if (!texture_) return;
  texture_->Release();
  texture_ = nullptr;
}

// With no texture held, this unbinds stage 0.
void TextureDX9Interface::Set() {
  platform::gfx::Device* device = GetDeviceDX9();
  if (device) device->SetTexture(0, texture_);
}

bool TextureDX9Interface::Load(const char* path) {
  const platform::PathParts parts = platform::SplitPath(path);
  const bool image = IsImageExtension(parts.ext);
  // An unsupported extension returns false without a box and keeps the texture already held.
  if (!image && parts.ext != kVideoFormat) return false;
  // Loading again replaces what this object held.
  Release();
  // Images go through D3DX on the current device; ".avi" goes through the video loader.
  const HRESULT result = image ? platform::gfx::D3DXCreateTextureFromFileA(GetDeviceDX9(), path, &texture_)
                               : LoadVideoTexture(path, &texture_);
  if (SUCCEEDED(result)) return true;
  // The box shows only the name and extension parts joined.
  const std::string displayName = parts.fname + parts.ext;
  platform::MessageBox(displayName.c_str(), kFailureCaption, platform::MB_OK | platform::MB_ICONWARNING);
  return false;
}
