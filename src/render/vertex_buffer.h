// The engine's vertex buffer: created for a vertex count, locked for filling, bound for drawing
// as VERTEX_3D or VERTEX_2D, and ended with Release.
#pragma once
#include <cstdint>

#include "platform/core/result.h"
#include "render/vertex_layouts.h"

class VertexBuffer {
 public:
  virtual ~VertexBuffer() = default;  // does not release the device buffer

  // A buffer for the current renderer kind: Direct3D 9 for kind 0, none otherwise.
  static VertexBuffer* CreateBuffer();

  // Room for `count` vertices of 36 bytes whatever the format; false (after a message box)
  // when the device refuses.
  virtual bool Create(std::uint32_t format, std::int32_t count) = 0;
  virtual void Set() = 0;
  virtual void Set2D() = 0;
  // Releases the device buffer and deletes this object.
  virtual void Release() = 0;
  virtual HRESULT Lock(VERTEX_2D** vertices) = 0;
  virtual HRESULT Lock(VERTEX_3D** vertices) = 0;
  virtual HRESULT Unlock() = 0;
  std::int32_t GetCount() const { return count_; }

 protected:
  std::int32_t count_ = 0;
};
