// Small draws that differ only in their world matrix are gathered and drawn together by the
// OpenGL device: the picture must be the one the draws give one by one. Each scene is drawn
// twice, once as it is and once with a view change between the draws (which sends every draw
// on its own), and the two pictures are compared pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gl/gl_fixture.h"
#include "platform/gfx/d3dx_math.h"
#include "platform/gl/gl_api.h"
#include "render/vertex_layouts.h"

using platform::gfx::Device;

namespace {

using gltest::kSize;
// The play camera's direction, from half its distance.
constexpr D3DXVECTOR3 kEye{0, 50, -12.5f};

platform::gfx::VertexBuffer* MakeBuffer(Device* d, const void* vertices, std::uint32_t size, std::uint32_t fvf) {
  platform::gfx::VertexBuffer* buffer = nullptr;
  EXPECT_EQ(d->CreateVertexBuffer(size, D3DUSAGE_WRITEONLY, fvf, D3DPOOL_MANAGED, &buffer, nullptr), S_OK);
  void* bytes = nullptr;
  buffer->Lock(0, 0, &bytes, 0);
  std::memcpy(bytes, vertices, size);
  buffer->Unlock();
  return buffer;
}

platform::gfx::Texture* MakeTexture(Device* d, D3DCOLOR a, D3DCOLOR b) {
  platform::gfx::Texture* texture = nullptr;
  EXPECT_EQ(d->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), S_OK);
  D3DLOCKED_RECT locked{};
  texture->LockRect(0, &locked, nullptr, 0);
  auto* texels = static_cast<D3DCOLOR*>(locked.pBits);
  texels[0] = a;
  texels[1] = b;
  texels[locked.Pitch / 4] = b;
  texels[locked.Pitch / 4 + 1] = a;
  texture->UnlockRect(0);
  return texture;
}

void SetCamera(Device* d) {
  D3DXMATRIX view, projection;
  const D3DXVECTOR3 at{0, 0, 0}, up{0, 0, 1};
  D3DXMatrixLookAtLH(&view, &kEye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&projection, 1.0471976f, 1.0f, 1.0f, 10000.0f);
  d->SetTransform(D3DTS_VIEW, &view);
  d->SetTransform(D3DTS_PROJECTION, &projection);
}

// Between two draws: nothing, or a view change that sends the waiting draws to OpenGL.
using Between = std::function<void(Device*)>;

void Nothing(Device*) {}
void SendEach(Device* d) { SetCamera(d); }

struct BatchCase {
  std::string name;
  std::function<void(Device*, const Between&)> draw;
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.name; }

// Overlapping textured squares added onto the background, each turned and placed by its world
// matrix, as effect particles are drawn.
void AdditiveSquares(Device* d, const Between& between) {
  const VERTEX_3D quad[4] = {{-4, 4, 0, 0, 0, 0, 0xC0FF8040, 0, 0},
                             {4, 4, 0, 0, 0, 0, 0xC0FF8040, 1, 0},
                             {-4, -4, 0, 0, 0, 0, 0x80FF8040, 0, 1},
                             {4, -4, 0, 0, 0, 0, 0x80FF8040, 1, 1}};
  platform::gfx::VertexBuffer* buffer = MakeBuffer(d, quad, sizeof(quad), FVF_VERTEX_3D);
  platform::gfx::Texture* texture = MakeTexture(d, 0xFFFFFFFF, 0xFF406080);
  d->SetRenderState(D3DRS_LIGHTING, 0);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  d->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  d->SetStreamSource(0, buffer, 0, sizeof(VERTEX_3D));
  d->SetFVF(FVF_VERTEX_3D);
  d->SetTexture(0, texture);
  for (int i = 0; i < 60; ++i) {
    D3DXMATRIX turn, place, world;
    D3DXMatrixRotationX(&turn, 1.3f + 0.01f * static_cast<float>(i));
    D3DXMatrixTranslation(&place, static_cast<float>(i % 8) * 6.3f - 22.0f, 0.37f * static_cast<float>(i),
                          static_cast<float>(i / 8) * 5.7f - 20.0f);
    D3DXMatrixMultiply(&world, &turn, &place);
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetTexture(0, texture);  // the same texture again changes nothing
    d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    between(d);
  }
  d->SetTexture(0, nullptr);
  texture->Release();
  buffer->Release();
}

// Strips of four triangles, flat shaded with a different colour at every vertex and culled: each
// triangle keeps its winding and takes its colour from its first strip vertex.
void FlatStrips(Device* d, const Between& between) {
  const D3DCOLOR colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
  VERTEX_3D strip[6];
  for (int i = 0; i < 6; ++i) {
    strip[i] = {static_cast<float>(i / 2) * 10 - 10, 0, static_cast<float>(i % 2 == 0 ? -8 : 8), 0, 0, 0, colours[i], 0,
                0};
  }
  platform::gfx::VertexBuffer* buffer = MakeBuffer(d, strip, sizeof(strip), FVF_VERTEX_3D);
  d->SetRenderState(D3DRS_LIGHTING, 0);
  d->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  d->SetStreamSource(0, buffer, 0, sizeof(VERTEX_3D));
  d->SetFVF(FVF_VERTEX_3D);
  for (int i = 0; i < 4; ++i) {
    D3DXMATRIX world;
    D3DXMatrixRotationX(&world, i == 3 ? 3.1415927f : 0.0f);  // the last one turned over: culled
    world._41 = static_cast<float>(i % 2) * 26 - 13;
    world._43 = static_cast<float>(i / 2) * 20 - 10;
    d->SetTransform(D3DTS_WORLD, &world);
    d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 4);
    between(d);
  }
  buffer->Release();
}

// A draw waiting with a texture and a vertex buffer that are rewritten before the next draw:
// it still shows what they held when it was asked for.
void RewrittenResources(Device* d, const Between& between) {
  VERTEX_3D quad[4] = {{-8, 8, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0},
                       {8, 8, 0, 0, 0, 0, 0xFFFFFFFF, 1, 0},
                       {-8, -8, 0, 0, 0, 0, 0xFFFFFFFF, 0, 1},
                       {8, -8, 0, 0, 0, 0, 0xFFFFFFFF, 1, 1}};
  platform::gfx::VertexBuffer* buffer = MakeBuffer(d, quad, sizeof(quad), FVF_VERTEX_3D);
  platform::gfx::Texture* texture = MakeTexture(d, 0xFFFF0000, 0xFFFF0000);
  d->SetRenderState(D3DRS_LIGHTING, 0);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetStreamSource(0, buffer, 0, sizeof(VERTEX_3D));
  d->SetFVF(FVF_VERTEX_3D);
  d->SetTexture(0, texture);
  for (int i = 0; i < 3; ++i) {
    D3DXMATRIX turn, world;
    D3DXMatrixRotationX(&turn, 1.5707964f);
    D3DXMatrixTranslation(&world, static_cast<float>(i) * 18 - 18, 0, 0);
    D3DXMatrixMultiply(&world, &turn, &world);
    d->SetTransform(D3DTS_WORLD, &world);
    d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    between(d);
    D3DLOCKED_RECT locked{};
    texture->LockRect(0, &locked, nullptr, 0);
    static_cast<D3DCOLOR*>(locked.pBits)[0] = i == 0 ? 0xFF00FF00 : 0xFF0000FF;
    texture->UnlockRect(0);
    void* bytes = nullptr;
    buffer->Lock(0, 0, &bytes, 0);
    for (VERTEX_3D& v : quad) v.diffuse = i == 0 ? 0xFF808080 : 0xFF404040;
    std::memcpy(bytes, quad, sizeof(quad));
    buffer->Unlock();
  }
  d->SetTexture(0, nullptr);
  texture->Release();
  buffer->Release();
}

std::vector<std::uint32_t> Picture(const BatchCase& c, const Between& between) {
  Device* device = gltest::CreateDevice(gltest::TestWindow(kSize, kSize));
  EXPECT_NE(device, nullptr);
  if (!device) return {};
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
  device->BeginScene();
  SetCamera(device);
  c.draw(device, between);
  device->EndScene();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels = gltest::ReadTarget(device, &width, &height);
  EXPECT_EQ(device->Release(), 0u);
  return pixels;
}

class DrawBatchPixels : public ::testing::TestWithParam<BatchCase> {};

TEST_P(DrawBatchPixels, GatheredDrawsGiveThePictureOfSeparateOnes) {
  const std::vector<std::uint32_t> gathered = Picture(GetParam(), Nothing);
  const std::vector<std::uint32_t> separate = Picture(GetParam(), SendEach);
  ASSERT_EQ(gathered.size(), separate.size());
  int differing = 0, drawn = 0;
  for (std::size_t i = 0; i < gathered.size(); ++i) {
    differing += (gathered[i] & 0xFFFFFF) != (separate[i] & 0xFFFFFF);
    drawn += (separate[i] & 0xFFFFFF) != 0x203040;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawn, 200) << "the scene draws something";
}

INSTANTIATE_TEST_SUITE_P(Table, DrawBatchPixels,
                         ::testing::Values(BatchCase{"AdditiveSquares", AdditiveSquares},
                                           BatchCase{"FlatStrips", FlatStrips},
                                           BatchCase{"RewrittenResources", RewrittenResources}),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

TEST(DrawBatchPixels, WaitingDrawsKeepTheResourcesTheyWereAskedWith) {
  const std::vector<std::uint32_t> pixels = Picture(BatchCase{"", RewrittenResources}, Nothing);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kSize * kSize));
  // Three squares left to right: red texel under white, green under grey, blue under dark grey.
  const std::uint32_t expected[3] = {0xFF0000, 0x008000, 0x000040};
  for (int i = 0; i < 3; ++i) {
    // Square i's top-left texel: the centre of its first quarter.
    D3DXMATRIX view, projection;
    const D3DXVECTOR3 at{0, 0, 0}, up{0, 0, 1};
    D3DXMatrixLookAtLH(&view, &kEye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 1.0471976f, 1.0f, 1.0f, 10000.0f);
    const D3DXVECTOR3 corner{static_cast<float>(i) * 18 - 18 - 4, 0, 4};
    D3DXVECTOR3 eyeSpace, clip;
    D3DXVec3TransformCoord(&eyeSpace, &corner, &view);
    D3DXVec3TransformCoord(&clip, &eyeSpace, &projection);
    const int x = static_cast<int>((clip.x + 1) * kSize / 2);
    const int y = static_cast<int>((1 - clip.y) * kSize / 2);
    EXPECT_TRUE(gltest::Near(pixels[static_cast<std::size_t>(y) * kSize + x], expected[i], 2))
        << i << ": " << std::hex << (pixels[static_cast<std::size_t>(y) * kSize + x] & 0xFFFFFF);
  }
}

}  // namespace
