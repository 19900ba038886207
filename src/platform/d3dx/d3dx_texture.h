// The extension library's "texture from file": an image file (.jpg .png .tga .bmp .dds)
// becomes a managed ARGB texture with its full mip chain.
#pragma once
#include "platform/gfx/device.h"

namespace platform::gfx {

// Negative result (and *texture null) when the file is missing or cannot be decoded.
HRESULT D3DXCreateTextureFromFileA(Device* device, const char* path, Texture** texture);

}  // namespace platform::gfx
