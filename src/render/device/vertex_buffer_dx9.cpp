// Vertex buffers on the Direct3D 9 device.
#include "render/device/vertex_buffer_dx9.h"

#include <limits>

#include "platform/window/message_box.h"
#include "render/device/renderer_dx9.h"

// A null device, a negative count, or a byte length above 4294967295 leaves result at E_FAIL, so
// the same box and false follow as when the device refuses.
bool VertexBufferDX9::Create(std::uint32_t format, std::int32_t count) {
  platform::gfx::Device* device = GetDeviceDX9();
  // A count whose byte length does not fit the device's 32-bit length fails like a refusal.
  const auto length = static_cast<std::uint64_t>(count) * sizeof(VERTEX_3D);
  platform::gfx::VertexBuffer* buffer = nullptr;
  HRESULT result = E_FAIL;
  if (device && count >= 0 && length <= std::numeric_limits<std::uint32_t>::max()) {
    // The managed pool lets the runtime keep a copy of the contents, and write-only usage means
    // the buffer is filled but not read back.
    result = device->CreateVertexBuffer(static_cast<std::uint32_t>(length), D3DUSAGE_WRITEONLY, format,
                                        D3DPOOL_MANAGED, &buffer, nullptr);
  }
  if (FAILED(result)) {
    platform::MessageBox(kFailureText, kFailureCaption, platform::MB_OK);
    return false;
  }
  // The fields change only on success.
  buffer_ = buffer;
  format_ = format;
  count_ = count;
  return true;
}

void VertexBufferDX9::Set() {
  platform::gfx::Device* device = GetDeviceDX9();
  // Stream 0 with a VERTEX_3D stride, and the vertex format given to Create.
  device->SetStreamSource(0, buffer_, 0, sizeof(VERTEX_3D));
  device->SetFVF(format_);
}

void VertexBufferDX9::Set2D() {
  platform::gfx::Device* device = GetDeviceDX9();
  device->SetStreamSource(0, buffer_, 0, sizeof(VERTEX_2D));
  device->SetFVF(format_);
}

void VertexBufferDX9::Release() {
  if (buffer_) {
    buffer_->Release();
    buffer_ = nullptr;
  }
  // Deletes the object itself, so the caller's pointer must not be used afterwards.
  delete this;
}

HRESULT VertexBufferDX9::Lock(VERTEX_2D** vertices) {
  // An offset and size of 0 lock the whole buffer; each Lock is paired with Unlock before drawing.
  return buffer_->Lock(0, 0, reinterpret_cast<void**>(vertices), 0);
}

HRESULT VertexBufferDX9::Lock(VERTEX_3D** vertices) {
  return buffer_->Lock(0, 0, reinterpret_cast<void**>(vertices), 0);
}

HRESULT VertexBufferDX9::Unlock() { return buffer_->Unlock(); }
