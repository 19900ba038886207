// The engine's index buffer of 16-bit indices: created for an index count, locked for filling,
// made current for drawing, and ended with Release.
#pragma once
#include <cstdint>

#include "platform/core/result.h"

class IndexBuffer {
 public:
  virtual ~IndexBuffer() = default;  // does not release the device buffer

  // A Direct3D 9 index buffer, whatever the renderer kind.
  static IndexBuffer* CreateBuffer();

  // Room for `count` 16-bit indices; false (after a message box) when the device refuses.
  virtual bool Create(std::int32_t count) = 0;
  virtual void Set() = 0;
  // Releases the device buffer and deletes this object.
  virtual void Release() = 0;
  virtual HRESULT Lock(std::uint16_t** indices) = 0;
  virtual HRESULT Unlock() = 0;
  std::int32_t GetCount() const { return count_; }

 protected:
  std::int32_t count_ = 0;
};
