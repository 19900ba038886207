// Every device makes its own OpenGL context current for its work and for its release: a second
// device, a device released while another lives, or a texture outliving its device never leave
// a device drawing into nothing or into another device's picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gl/gl_fixture.h"

using platform::gfx::Device;
using platform::gfx::Texture;

namespace {

constexpr int kContextSize = 32;

// A device's picture: cleared to `background`, its left half drawn in `left` through a texture
// of that colour (so the device has a texture with an OpenGL name), then read back.
struct Picture {
  D3DCOLOR background;
  D3DCOLOR left;
};

Texture* DrawPicture(Device* d, const Picture& p) {
  Texture* texture = nullptr;
  EXPECT_EQ(d->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), S_OK);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
  *static_cast<D3DCOLOR*>(locked.pBits) = p.left;
  texture->UnlockRect(0);
  d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, p.background, 1.0f, 0);
  d->BeginScene();
  d->SetTexture(0, texture);
  gltest::Quad(d, 0, 0, kContextSize / 2, kContextSize, 0.5f, 0xFFFFFFFF);
  d->SetTexture(0, nullptr);
  d->EndScene();
  return texture;
}

void ExpectPicture(Device* d, const Picture& p, const char* which) {
  int width = 0, height = 0;
  const std::vector<std::uint32_t> pixels = gltest::ReadTarget(d, &width, &height);
  ASSERT_EQ(width, kContextSize);
  EXPECT_TRUE(gltest::Near(pixels[kContextSize * 8 + 4], p.left & 0xFFFFFF, 0)) << which << std::hex << " " << pixels[4];
  EXPECT_TRUE(gltest::Near(pixels[kContextSize * 8 + 28], p.background & 0xFFFFFF, 0)) << which;
}

constexpr Picture kA{0xFF000080, 0xFFFF8000};
constexpr Picture kB{0xFF008000, 0xFF8000FF};

// What happens to device A and its texture after device B was created and before B draws.
struct Interleaving {
  std::string name;
  std::function<void(Device* a, Texture* aTexture)> between;
};

void PrintTo(const Interleaving& i, std::ostream* out) { *out << i.name; }

class TwoDevices : public ::testing::TestWithParam<Interleaving> {};

TEST_P(TwoDevices, EachDrawsIntoItsOwnPicture) {
  Device* a = gltest::CreateDevice(gltest::TestWindow(kContextSize, kContextSize));
  ASSERT_NE(a, nullptr);
  Texture* aTexture = DrawPicture(a, kA);
  Device* b = gltest::CreateDevice(gltest::TestWindow(kContextSize, kContextSize));
  ASSERT_NE(b, nullptr);
  GetParam().between(a, aTexture);
  Texture* bTexture = DrawPicture(b, kB);
  ExpectPicture(b, kB, "device B");
  bTexture->Release();
  EXPECT_EQ(b->Release(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TwoDevices,
    ::testing::Values(
        Interleaving{"AReleased",
                     [](Device* a, Texture* aTexture) {
                       aTexture->Release();
                       EXPECT_EQ(a->Release(), 0u);
                     }},
        // A ends only with its texture, after B was created.
        Interleaving{"ATextureOutlivesA",
                     [](Device* a, Texture* aTexture) {
                       EXPECT_EQ(a->Release(), 0u);
                       aTexture->Release();
                     }},
        Interleaving{"AReadAndDrawnAgain",
                     [](Device* a, Texture* aTexture) {
                       ExpectPicture(a, kA, "device A");
                       aTexture->Release();
                       aTexture = DrawPicture(a, kA);
                       ExpectPicture(a, kA, "device A drawn again");
                       aTexture->Release();
                       EXPECT_EQ(a->Release(), 0u);
                     }}),
    [](const ::testing::TestParamInfo<Interleaving>& info) { return info.param.name; });

}  // namespace
