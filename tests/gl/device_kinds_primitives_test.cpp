// The draws ES cannot make as OpenGL's compatibility profile makes them, drawn by a device of
// each kind: flat-shaded strips and fans (ES takes the last vertex's colour), wireframe and point
// fill (ES has no polygon mode), and indexed draws with a base vertex (ES has no base-vertex
// draw), and vertices from memory with a stride wider than the vertex. The shader devices'
// pictures must be the fixed-function device's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "gl/gl_fixture.h"
#include "platform/gfx/device_kind.h"
#include "render/vertex_layouts.h"

namespace {

using platform::gfx::Device;
using platform::gfx::DeviceKind;

using gltest::kSize;

const VERTEX_2D kFan[] = {{32, 32, 0.5f, 1, 0xFFFF0000, 0, 0}, {8, 8, 0.5f, 1, 0xFF00FF00, 0, 0},
                          {56, 8, 0.5f, 1, 0xFF0000FF, 0, 0},  {56, 56, 0.5f, 1, 0xFFFFFF00, 0, 0},
                          {8, 56, 0.5f, 1, 0xFF00FFFF, 0, 0}};
const VERTEX_2D kStrip[] = {{8, 8, 0.5f, 1, 0xFFFF0000, 0, 0},   {56, 8, 0.5f, 1, 0xFF00FF00, 0, 0},
                            {8, 32, 0.5f, 1, 0xFF0000FF, 0, 0},  {56, 32, 0.5f, 1, 0xFFFFFF00, 0, 0},
                            {8, 56, 0.5f, 1, 0xFF00FFFF, 0, 0},  {56, 56, 0.5f, 1, 0xFFFF00FF, 0, 0}};

struct PrimitiveScene {
  const char* name;
  std::function<void(Device*)> draw;
};

void Flat(Device* d) { d->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT); }

// An indexed list drawn from the middle of its buffers with a base vertex.
void IndexedWithBase(Device* d, std::int32_t base) {
  platform::gfx::VertexBuffer* vertices = nullptr;
  platform::gfx::IndexBuffer* indices = nullptr;
  ASSERT_EQ(d->CreateVertexBuffer(sizeof(kStrip) * 2, 0, FVF_VERTEX_2D, D3DPOOL_MANAGED, &vertices, nullptr), S_OK);
  ASSERT_EQ(d->CreateIndexBuffer(12 * sizeof(std::uint16_t), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr),
            S_OK);
  void* bytes = nullptr;
  vertices->Lock(0, 0, &bytes, 0);
  std::memcpy(bytes, kStrip, sizeof(kStrip));
  std::memcpy(static_cast<std::uint8_t*>(bytes) + sizeof(kStrip), kStrip, sizeof(kStrip));
  vertices->Unlock();
  // Six indices of padding, then two triangles naming vertices 6 - base... so that the base
  // vertex brings them onto the second copy.
  const std::uint16_t first = static_cast<std::uint16_t>(6 - base);
  const std::uint16_t list[12] = {0, 0, 0, 0, 0, 0, first, static_cast<std::uint16_t>(first + 1),
                                  static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 3),
                                  static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 1)};
  indices->Lock(0, 0, &bytes, 0);
  std::memcpy(bytes, list, sizeof(list));
  indices->Unlock();
  d->SetFVF(FVF_VERTEX_2D);
  d->SetStreamSource(0, vertices, 0, sizeof(VERTEX_2D));
  d->SetIndices(indices);
  EXPECT_EQ(d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, base, 0, 12, 6, 2), S_OK);
  d->SetStreamSource(0, nullptr, 0, 0);
  d->SetIndices(nullptr);
  vertices->Release();
  indices->Release();
}

// Vertices a stride of 32 bytes apart whose last one ends its 28 bytes where the memory ends: a
// draw from memory reads no further.
void PaddedStride(Device* d) {
  constexpr std::size_t kStride = 32;
  std::vector<std::uint8_t> bytes(2 * kStride + sizeof(VERTEX_2D));
  for (std::size_t i = 0; i < 3; ++i) std::memcpy(bytes.data() + i * kStride, &kStrip[i], sizeof(VERTEX_2D));
  EXPECT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, bytes.data(), kStride), S_OK);
}

const std::vector<PrimitiveScene>& Scenes() {
  static const std::vector<PrimitiveScene> scenes = {
      {"flat fan", [](Device* d) { Flat(d); d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 3, kFan, sizeof(VERTEX_2D)); }},
      {"flat strip", [](Device* d) { Flat(d); d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 4, kStrip, sizeof(VERTEX_2D)); }},
      {"smooth strip", [](Device* d) { d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 4, kStrip, sizeof(VERTEX_2D)); }},
      {"wireframe fan",
       [](Device* d) {
         d->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
         d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 3, kFan, sizeof(VERTEX_2D));
       }},
      {"point-filled strip",
       [](Device* d) {
         d->SetRenderState(D3DRS_FILLMODE, D3DFILL_POINT);
         d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 4, kStrip, sizeof(VERTEX_2D));
       }},
      {"indexed, base vertex 2", [](Device* d) { IndexedWithBase(d, 2); }},
      {"indexed, base vertex -3", [](Device* d) { IndexedWithBase(d, -3); }},
      {"flat indexed, base vertex 2", [](Device* d) { Flat(d); IndexedWithBase(d, 2); }},
      {"padded stride", PaddedStride},
  };
  return scenes;
}

// The scene's picture on a fresh device of the kind, on a window of its own.
std::vector<std::uint32_t> Picture(DeviceKind kind, const PrimitiveScene& scene) {
  platform::gfx::ChooseDeviceKind(kind);
  Device* device = gltest::CreateDevice(gltest::TestWindow(kSize + 1 + static_cast<int>(kind), kSize), kSize, kSize);
  platform::gfx::ChooseDeviceKind(DeviceKind::kFixed);
  EXPECT_NE(device, nullptr);
  if (!device) return {};
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF202020, 1.0f, 0);
  device->BeginScene();
  device->SetFVF(FVF_VERTEX_2D);
  scene.draw(device);
  device->EndScene();
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels = gltest::ReadTarget(device, &width, &height);
  device->Release();
  return pixels;
}

int Difference(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    worst = std::max(worst, d < 0 ? -d : d);
  }
  return worst;
}

TEST(DeviceKindsPrimitives, ShaderDevicesDrawTheFixedFunctionPicture) {
  for (const PrimitiveScene& scene : Scenes()) {
    const std::vector<std::uint32_t> fixed = Picture(DeviceKind::kFixed, scene);
    ASSERT_EQ(fixed.size(), static_cast<std::size_t>(kSize * kSize));
    int background = 0;
    for (std::uint32_t pixel : fixed) background += (pixel & 0xFFFFFF) == 0x202020;
    EXPECT_LT(background, kSize * kSize) << scene.name << " draws nothing";
    for (DeviceKind kind : {DeviceKind::kCore, DeviceKind::kEs}) {
      const std::vector<std::uint32_t> picture = Picture(kind, scene);
      ASSERT_EQ(picture.size(), fixed.size());
      int worst = 0, offByMore = 0;
      for (std::size_t i = 0; i < fixed.size(); ++i) {
        const int d = Difference(fixed[i], picture[i]);
        worst = std::max(worst, d);
        offByMore += d > 1;
      }
      EXPECT_LE(offByMore, static_cast<int>(fixed.size()) / 1000) << scene.name << " on " << DeviceKindName(kind);
      EXPECT_LE(worst, 8) << scene.name << " on " << DeviceKindName(kind);
    }
  }
}

}  // namespace
