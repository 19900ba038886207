// Vertex and index buffers of the OpenGL device: a CPU copy that Lock hands out, sent to an
// OpenGL buffer object at the first draw after Unlock.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx/device.h"
#include "platform/gl/gl_api.h"

namespace platform::gfx {

class GlDevice;

class GlBufferStorage {
 public:
  // False when the memory cannot be had.
  bool Allocate(std::uint32_t size, bool dynamic);
  HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags);
  HRESULT Unlock();
  // Drawing thread: creates the OpenGL buffer and sends changed contents (binding it to `target`
  // only when it sends). Returns the buffer's name.
  GLuint Prepare(GLenum target);
  std::uint32_t Size() const { return size_; }
  GLuint Name() const { return name_; }
  const std::uint8_t* Bytes() const { return bytes_.get(); }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::uint32_t size_ = 0;
  bool dynamic_ = false;
  GLuint name_ = 0;
  bool dirty_ = true;
  bool locked_ = false;
  std::uint32_t lockFlags_ = 0;
};

class GlVertexBuffer final : public VertexBuffer {
 public:
  // Null when the memory cannot be had.
  static GlVertexBuffer* Create(GlDevice* device, std::uint32_t length, std::uint32_t usage, std::uint32_t fvf);

  HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) override;
  HRESULT Unlock() override;
  std::uint32_t GetSize() const override { return storage_.Size(); }
  std::uint32_t GetFVF() const override { return fvf_; }
  GLuint Prepare() { return storage_.Prepare(GL_ARRAY_BUFFER); }
  // The CPU copy of the contents.
  const std::uint8_t* Bytes() const { return storage_.Bytes(); }

 private:
  GlVertexBuffer(GlDevice* device, std::uint32_t fvf);
  ~GlVertexBuffer() override;

  GlDevice* device_;
  std::uint32_t fvf_;
  GlBufferStorage storage_;
};

class GlIndexBuffer final : public IndexBuffer {
 public:
  static GlIndexBuffer* Create(GlDevice* device, std::uint32_t length, std::uint32_t usage, D3DFORMAT format);

  HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) override;
  HRESULT Unlock() override;
  std::uint32_t GetSize() const override { return storage_.Size(); }
  D3DFORMAT GetFormat() const override { return format_; }
  // Binds the buffer as the element array, sending changed contents.
  void Bind();
  // How many whole indices the buffer holds, and index i of them (below that count), widened.
  std::uint32_t IndexCount() const { return storage_.Size() / IndexWidth(); }
  std::uint32_t IndexAt(std::uint32_t i) const;
  std::uint32_t IndexWidth() const { return format_ == D3DFMT_INDEX32 ? 4 : 2; }
  // The CPU copy of the contents.
  const std::uint8_t* Bytes() const { return storage_.Bytes(); }

 private:
  GlIndexBuffer(GlDevice* device, D3DFORMAT format);
  ~GlIndexBuffer() override;

  GlDevice* device_;
  D3DFORMAT format_;
  GlBufferStorage storage_;
};

}  // namespace platform::gfx
