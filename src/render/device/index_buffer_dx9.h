// The Direct3D 9 index buffer: a managed, write-only device buffer of 16-bit indices.
#pragma once
#include "platform/gfx/device.h"
#include "render/index_buffer.h"

class IndexBufferDX9 : public IndexBuffer {
 public:
  static constexpr const char* kFailureText = "Indexへの書き込みに失敗しました!!";
  static constexpr const char* kFailureCaption = "Index Buffer ERROR !!";

  bool Create(std::int32_t count) override;
  void Set() override;
  void Release() override;
  HRESULT Lock(std::uint16_t** indices) override;
  HRESULT Unlock() override;

 private:
  platform::gfx::IndexBuffer* buffer_ = nullptr;
};
