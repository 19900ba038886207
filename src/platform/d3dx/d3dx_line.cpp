// Lines are pre-transformed quads: points are pixel centres, so no half-pixel shift applies.
#include "platform/d3dx/d3dx_line.h"

#include <cmath>

namespace platform::gfx {
namespace {

// Pre-transformed vertex: z 0 and rhw 1 put it straight at pixel x, y. The overlay state is begun
// with a null texture, so u and v stay 0.
struct LineVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};

// 64 segments of 6 vertices make a 384-vertex array on the stack; a longer strip is drawn in
// several calls.
constexpr std::uint32_t kBatchSegments = 64;

}  // namespace

Line::Line(Device* device) : device_(device) { device_->AddRef(); }

// The saved device state is put back first, while the line still holds its device reference, so a
// Begin left without an End is undone here.
Line::~Line() {
  state_.reset();
  device_->Release();
}

HRESULT Line::SetWidth(float width) {
  // The negated comparison also refuses NaN, not only zero and negative widths.
  if (!(width > 0.0f)) return D3DERR_INVALIDCALL;
  width_ = width;
  return S_OK;
}

HRESULT Line::Begin() {
  // A second Begin is refused, so the state saved by the first is not overwritten.
  if (state_) return D3DERR_INVALIDCALL;
  state_.emplace(device_, nullptr);
  return S_OK;
}

HRESULT Line::End() {
  if (!state_) return D3DERR_INVALIDCALL;
  state_.reset();
  return S_OK;
}

HRESULT Line::Draw(const D3DXVECTOR2* points, std::uint32_t count, D3DCOLOR color) {
  if (!points || count < 2) return D3DERR_INVALIDCALL;
  // Without an enclosing Begin, the call brackets itself with Begin and End.
  const bool ownState = !state_;
  if (ownState) Begin();
  LineVertex vertices[kBatchSegments * 6];
  std::uint32_t segments = 0;
  const float half = width_ * 0.5f;
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    const float dx = points[i + 1].x - points[i].x, dy = points[i + 1].y - points[i].y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Coincident points would divide by zero below, so they add no quad.
    if (length == 0.0f) continue;
    // Offset of the quad's long edges from the segment, along its perpendicular.
    const float ox = -dy / length * half, oy = dx / length * half;
    // Width 2 from (0,0) to (10,0) gives ox 0 and oy 1, so a=(0,1), b=(10,1), c=(0,-1), d=(10,-1);
    // triangles abc and bdc cover the 10×2 band.
    const LineVertex a{points[i].x + ox, points[i].y + oy, 0, 1, color, 0, 0};
    const LineVertex b{points[i + 1].x + ox, points[i + 1].y + oy, 0, 1, color, 0, 0};
    const LineVertex c{points[i].x - ox, points[i].y - oy, 0, 1, color, 0, 0};
    const LineVertex d{points[i + 1].x - ox, points[i + 1].y - oy, 0, 1, color, 0, 0};
    LineVertex* v = &vertices[segments * 6];
    v[0] = a, v[1] = b, v[2] = c, v[3] = b, v[4] = d, v[5] = c;
    // A full batch is drawn at once and the array is reused from the start.
    if (++segments == kBatchSegments) {
      device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, segments * 2, vertices, sizeof(LineVertex));
      segments = 0;
    }
  }
  if (segments > 0) device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, segments * 2, vertices, sizeof(LineVertex));
  if (ownState) End();
  return S_OK;
}

HRESULT D3DXCreateLine(Device* device, Line** line) {
  if (!device || !line) return D3DERR_INVALIDCALL;
  *line = new Line(device);
  return S_OK;
}

}  // namespace platform::gfx
