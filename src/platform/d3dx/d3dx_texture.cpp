// Decoded levels are copied row by row into the texture's locked levels.
#include "platform/d3dx/d3dx_texture.h"

#include <cstring>

#include "platform/image/image.h"
#include "platform/fs/path.h"

namespace platform::gfx {
namespace {

// Rows go one by one to row * Pitch, because the locked pitch may exceed width * 4 bytes.
HRESULT CopyLevel(Texture* texture, std::uint32_t level, const ImageLevel& image) {
  D3DLOCKED_RECT locked{};
  const HRESULT hr = texture->LockRect(level, &locked, nullptr, 0);
  if (FAILED(hr)) return hr;
  for (std::uint32_t row = 0; row < image.height; ++row) {
    std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + static_cast<std::ptrdiff_t>(row) * locked.Pitch,
                &image.pixels[static_cast<std::size_t>(row) * image.width], image.width * sizeof(std::uint32_t));
  }
  return texture->UnlockRect(level);
}

}  // namespace

HRESULT D3DXCreateTextureFromFileA(Device* device, const char* path, Texture** texture) {
  if (!device || !path || !texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  Image image;
  // A file that decodes to no levels fails too, since levels[0] sets the texture size.
  if (FAILED(LoadImageFile(ResolvePath(path).c_str(), &image)) || image.levels.empty()) return E_FAIL;
  const auto levels = static_cast<std::uint32_t>(image.levels.size());
  Texture* created = nullptr;
  HRESULT hr = device->CreateTexture(image.levels[0].width, image.levels[0].height, levels, 0, D3DFMT_A8R8G8B8,
                                     D3DPOOL_MANAGED, &created, nullptr);
  if (FAILED(hr)) return hr;
  // Each decoded level fills the mip level of the same number; the loop stops at the first
  // failure, and the texture is then released with *texture left null.
  for (std::uint32_t level = 0; level < levels && SUCCEEDED(hr); ++level) hr = CopyLevel(created, level, image.levels[level]);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *texture = created;
  return S_OK;
}

}  // namespace platform::gfx
