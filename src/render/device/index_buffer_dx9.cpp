// Index buffers on the Direct3D 9 device.
#include "render/device/index_buffer_dx9.h"

#include <limits>

#include "platform/window/message_box.h"
#include "render/device/renderer_dx9.h"

bool IndexBufferDX9::Create(std::int32_t count) {
  platform::gfx::Device* device = GetDeviceDX9();
  // Two bytes per 16-bit index, worked out in 64 bits before narrowing; 300 indices ask for 600
  // bytes.
  const auto length = static_cast<std::uint64_t>(count) * sizeof(std::uint16_t);
  platform::gfx::IndexBuffer* buffer = nullptr;
  HRESULT result = E_FAIL;
  // A missing device or a negative count skips creation and leaves result at E_FAIL, so it takes
  // the same warning path as a device refusal.
  if (device && count >= 0 && length <= std::numeric_limits<std::uint32_t>::max()) {
    result = device->CreateIndexBuffer(static_cast<std::uint32_t>(length), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                       D3DPOOL_MANAGED, &buffer, nullptr);
  }
  // On failure buffer_ and count_ keep their earlier values.
  if (FAILED(result)) {
    platform::MessageBox(kFailureText, kFailureCaption, platform::MB_OK | platform::MB_ICONWARNING);
    return false;
  }
  buffer_ = buffer;
  count_ = count;
  return true;
}

void IndexBufferDX9::Set() { GetDeviceDX9()->SetIndices(buffer_); }

// Ends by deleting the object itself, so the object must come from new and the caller's pointer is
// dead afterwards.
void IndexBufferDX9::Release() {
  if (buffer_) {
    buffer_->Release();
    buffer_ = nullptr;
  }
  delete this;
}

// Offset 0 and size 0 lock the whole buffer in Direct3D 9; buffer_ must already hold a created
// buffer.
HRESULT IndexBufferDX9::Lock(std::uint16_t** indices) {
  return buffer_->Lock(0, 0, reinterpret_cast<void**>(indices), 0);
}

HRESULT IndexBufferDX9::Unlock() { return buffer_->Unlock(); }
