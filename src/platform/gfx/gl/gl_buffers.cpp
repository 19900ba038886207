// Buffer storage shared by vertex and index buffers, and the two buffer kinds around it.
#include "platform/gfx/gl/gl_buffers.h"

#include <cstring>
#include <new>

#include "platform/gfx/gl/gl_device.h"

namespace platform::gfx {

// The array is value-initialised to zeros, so a buffer never written uploads zeros. A size of 0
// still gets an array and succeeds, and a new allocation frees the previous one.
bool GlBufferStorage::Allocate(std::uint32_t size, bool dynamic) {
  bytes_.reset(new (std::nothrow) std::uint8_t[size]());
  if (!bytes_) return false;
  size_ = size;
  dynamic_ = dynamic;
  return true;
}

HRESULT GlBufferStorage::Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) {
  // Writing the check as size > size_ - offset avoids overflowing offset + size: with size_ 100,
  // offset 90 and size 20, 20 > 10 fails. A lock that is still held refuses a second one.
  if (!data || locked_ || offset > size_ || size > size_ - offset) return D3DERR_INVALIDCALL;
  *data = bytes_.get() + offset;
  locked_ = true;
  lockFlags_ = flags;
  return S_OK;
}

HRESULT GlBufferStorage::Unlock() {
  if (!locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  // A read-only lock leaves the contents as uploaded, so no upload follows it.
  if (!(lockFlags_ & D3DLOCK_READONLY)) dirty_ = true;
  return S_OK;
}

// dirty_ starts true, so the first call always uploads. Every upload sends the whole buffer,
// whatever range was locked.
GLuint GlBufferStorage::Prepare(GLenum target) {
  if (name_ == 0) glGenBuffers(1, &name_);
  if (dirty_) {
    glBindBuffer(target, name_);
    glBufferData(target, size_, bytes_.get(), dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    dirty_ = false;
  }
  return name_;
}

GlVertexBuffer* GlVertexBuffer::Create(GlDevice* device, std::uint32_t length, std::uint32_t usage,
                                       std::uint32_t fvf) {
  auto* buffer = new GlVertexBuffer(device, fvf);
  // On failure the half-made buffer is handed to Release rather than deleted here.
  if (buffer->storage_.Allocate(length, usage & D3DUSAGE_DYNAMIC)) return buffer;
  buffer->Release();
  return nullptr;
}

GlVertexBuffer::GlVertexBuffer(GlDevice* device, std::uint32_t fvf) : device_(device), fvf_(fvf) {
  device_->Attach();
}

GlVertexBuffer::~GlVertexBuffer() {
  // The OpenGL name is given to the device to retire instead of being deleted here, and only when
  // Prepare ever created it.
  if (storage_.Name()) device_->Retire(GlObjectKind::kBuffer, storage_.Name());
  device_->Detach();  // may end the device: last
}

HRESULT GlVertexBuffer::Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) {
  return storage_.Lock(offset, size, data, flags);
}

HRESULT GlVertexBuffer::Unlock() { return storage_.Unlock(); }

GlIndexBuffer* GlIndexBuffer::Create(GlDevice* device, std::uint32_t length, std::uint32_t usage, D3DFORMAT format) {
  auto* buffer = new GlIndexBuffer(device, format);
  if (buffer->storage_.Allocate(length, usage & D3DUSAGE_DYNAMIC)) return buffer;
  buffer->Release();
  return nullptr;
}

GlIndexBuffer::GlIndexBuffer(GlDevice* device, D3DFORMAT format) : device_(device), format_(format) {
  device_->Attach();
}

GlIndexBuffer::~GlIndexBuffer() {
  if (storage_.Name()) device_->Retire(GlObjectKind::kBuffer, storage_.Name());
  device_->Detach();  // may end the device: last
}

HRESULT GlIndexBuffer::Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) {
  return storage_.Lock(offset, size, data, flags);
}

HRESULT GlIndexBuffer::Unlock() { return storage_.Unlock(); }

std::uint32_t GlIndexBuffer::IndexAt(std::uint32_t i) const {
  // memcpy reads the index without an aligned load; a 16-bit index i lies in bytes 2i and 2i+1, so
  // i = 3 reads bytes 6 and 7.
  const std::uint8_t* at = storage_.Bytes() + static_cast<std::size_t>(i) * IndexWidth();
  if (format_ == D3DFMT_INDEX32) {
    std::uint32_t index = 0;
    std::memcpy(&index, at, sizeof(index));
    return index;
  }
  std::uint16_t index = 0;
  std::memcpy(&index, at, sizeof(index));
  return index;
}

void GlIndexBuffer::Bind() {
  const GLuint name = storage_.Prepare(GL_ELEMENT_ARRAY_BUFFER);
  // Prepare binds only when it uploads, so the element array is bound here on every call.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
}

}  // namespace platform::gfx
