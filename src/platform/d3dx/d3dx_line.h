// The extension library's line: screen-space polylines of a given width, drawn as one quad per
// segment centred on it, in one colour.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/gfx/device.h"
#include "platform/d3dx/overlay_state.h"

namespace platform::gfx {

struct D3DXVECTOR2 {
  float x, y;
};

class Line : public Unknown {
 public:
  explicit Line(Device* device);

  HRESULT SetWidth(float width);
  float GetWidth() const { return width_; }
  // Saves the device state and sets the line's own; End puts the saved state back.
  HRESULT Begin();
  // A strip through `count` points given in pixel coordinates of the viewport.
  HRESULT Draw(const D3DXVECTOR2* points, std::uint32_t count, D3DCOLOR color);
  HRESULT End();

 protected:
  ~Line() override;

 private:
  Device* device_;
  float width_ = 1.0f;
  std::optional<OverlayState> state_;
};

HRESULT D3DXCreateLine(Device* device, Line** line);

}  // namespace platform::gfx
