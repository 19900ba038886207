// The Direct3D 9 vertex buffer: a managed, write-only device buffer.
#pragma once
#include "platform/gfx/device.h"
#include "render/vertex_buffer.h"

class VertexBufferDX9 : public VertexBuffer {
 public:
  // Body text of the box shown when Create fails.
  static constexpr const char* kFailureText = "バッファへの書き込みに失敗しました!!";
  static constexpr const char* kFailureCaption = " DRAWLOGO VTXBUF ERROR !!";

  bool Create(std::uint32_t format, std::int32_t count) override;
  void Set() override;
  void Set2D() override;
  void Release() override;
  HRESULT Lock(VERTEX_2D** vertices) override;
  HRESULT Lock(VERTEX_3D** vertices) override;
  HRESULT Unlock() override;

 private:
  // The device buffer this object releases; null until Create succeeds and again after Release.
  platform::gfx::VertexBuffer* buffer_ = nullptr;
  // The vertex format both Set forms pass to SetFVF.
  std::uint32_t format_ = 0;
};
