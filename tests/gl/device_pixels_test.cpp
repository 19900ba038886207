// The OpenGL device draws what the fixed-function device would: one table of small scenes on a
// 64 x 64 offscreen back buffer, each checked at a few pixels read back from the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gl/gl_fixture.h"
#include "platform/gfx/d3dx_math.h"
#include "platform/gl/gl_api.h"
#include "render/vertex_layouts.h"

using platform::gfx::Device;

namespace {

using gltest::kSize;
// Cases that clear to kBackground probe untouched pixels with kBackgroundRGB, the same colour
// without its alpha byte, since probes hold only red, green and blue.
constexpr D3DCOLOR kBackground = 0xFF203040;
constexpr std::uint32_t kBackgroundRGB = 0x203040;

// One pixel to check: (x, y) counts from the top-left of the back buffer, as the test reads
// pixels[y * width + x], and rgb is the expected colour as 0xRRGGBB.
struct Probe {
  int x, y;
  std::uint32_t rgb;
};

// A table row: draw runs on a fresh device between BeginScene and EndScene, then every probe is
// checked with the per-channel tolerance handed to gltest::Near. The default 1 leaves room for
// rounding in blends and lighting, and cases whose colours come through unchanged pass 0. The name
// also becomes the test's name.
struct PixelCase {
  std::string name;
  std::function<void(Device*)> draw;
  std::vector<Probe> probes;
  int tolerance = 1;
};

// gtest prints a failing parameter through PrintTo when one is declared, so failures show the
// case's name rather than the struct's bytes.
void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

using gltest::Quad;

// A clockwise triangle on the left (red) and a counter-clockwise one on the right (blue).
void WoundTriangles(Device* d) {
  // Screen y grows downward, so red runs (2,2), (30,2), (2,60), turning clockwise on screen, and
  // blue runs (34,2), (34,60), (62,2), turning the other way. The probes at (8,8) and (40,8) fall
  // inside red and blue respectively.
  const VERTEX_2D v[6] = {{2, 2, 0.5f, 1, 0xFFFF0000, 0, 0},  {30, 2, 0.5f, 1, 0xFFFF0000, 0, 0},
                          {2, 60, 0.5f, 1, 0xFFFF0000, 0, 0}, {34, 2, 0.5f, 1, 0xFF0000FF, 0, 0},
                          {34, 60, 0.5f, 1, 0xFF0000FF, 0, 0}, {62, 2, 0.5f, 1, 0xFF0000FF, 0, 0}};
  d->SetFVF(FVF_VERTEX_2D);
  d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, v, sizeof(VERTEX_2D));
}

// Fills a one-level A8R8G8B8 texture from texels given row by row, top row first, so texels must
// hold at least width * height colours. The caller owns the returned texture and releases it.
platform::gfx::Texture* MakeTexture(Device* d, int width, int height, const std::vector<D3DCOLOR>& texels) {
  platform::gfx::Texture* texture = nullptr;
  EXPECT_EQ(d->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), S_OK);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
  for (int y = 0; y < height; ++y) {
    // Rows are Pitch bytes apart, which may exceed width * 4, so each row's start is found in
    // bytes before colours are written.
    auto* row = reinterpret_cast<D3DCOLOR*>(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch);
    for (int x = 0; x < width; ++x) row[x] = texels[y * width + x];
  }
  texture->UnlockRect(0);
  return texture;
}

// Blending as the renderer sets it up, with the equation to use.
void Blend(Device* d, std::uint32_t source, std::uint32_t dest, std::uint32_t op) {
  // Blending is switched on here and never off; each case gets a fresh device, so the state does
  // not carry into another case.
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  d->SetRenderState(D3DRS_SRCBLEND, source);
  d->SetRenderState(D3DRS_DESTBLEND, dest);
  d->SetRenderState(D3DRS_BLENDOP, op);
}

// The default depth 1.0 is the farthest, so later quads are not hidden by the clear;
// ClearColourAndDepth passes 0.5 to test the depth clear itself.
void Clear(Device* d, D3DCOLOR color, float z = 1.0f) {
  d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, z, 0);
}

// One directional light and a material; the expected colour follows the lighting equation
// emissive + ambient * (global + light ambient) + diffuse * light diffuse * max(0, N.L).
struct Lighting {
  // Members in D3DMATERIAL9 order: diffuse (0.8, 0.5, 0.25), ambient 0.5 grey, specular white,
  // emissive (0.05, 0.1, 0) and power 10. Expected has no specular term, so the lit cases expect
  // none in the picture.
  D3DMATERIAL9 material{{0.8f, 0.5f, 0.25f, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {0.05f, 0.1f, 0, 0}, 10};
  D3DLIGHT9 light{};
  // Expected hard-codes 0x20 / 255 for this global ambient rather than reading it, so changing
  // global means changing Expected too.
  D3DCOLOR global = 0x00202020;
  // Unit length (0.36 + 0.64 = 1); with the light shining along (0, 0, 1) the vector toward it is
  // (0, 0, -1), giving the 0.8 that Expected hard-codes.
  D3DXVECTOR3 normal{0, 0.6f, -0.8f};  // N.L = 0.8 with the light shining along +z

  // The {} initialiser zeroes the light, so its specular, position, range and attenuation stay
  // zero and only what a directional light uses is set.
  Lighting() {
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Ambient = {0.2f, 0.1f, 0, 1};
    light.Direction = {0, 0, 1};
  }
  // Only light 0 is set and enabled; D3DRS_LIGHTING is not touched, so the lit cases rely on
  // lighting being on as the device was created.
  void Apply(Device* d) const {
    d->SetMaterial(&material);
    d->SetLight(0, &light);
    d->LightEnable(0, true);
    d->SetRenderState(D3DRS_AMBIENT, global);
  }
  // Diffuse is a parameter so a vertex colour can take the material's place. Each channel is
  // clamped to 0..1, rounded to eight bits and shifted in red first. With the material's diffuse,
  // red is 0.05 * 255 + 0.5 * (32 + 51) + 0.8 * 255 * 0.8 = 12.75 + 41.5 + 163.2 = 217.45,
  // rounding to 0xD9; the whole colour is 0xD99C43.
  std::uint32_t Expected(const D3DCOLORVALUE& diffuse) const {
    const float ga[3] = {0x20 / 255.0f, 0x20 / 255.0f, 0x20 / 255.0f};
    const float ce[3] = {material.Emissive.r, material.Emissive.g, material.Emissive.b};
    const float ca[3] = {material.Ambient.r, material.Ambient.g, material.Ambient.b};
    const float cd[3] = {diffuse.r, diffuse.g, diffuse.b};
    const float la[3] = {light.Ambient.r, light.Ambient.g, light.Ambient.b};
    const float ld[3] = {light.Diffuse.r, light.Diffuse.g, light.Diffuse.b};
    std::uint32_t rgb = 0;
    for (int i = 0; i < 3; ++i) {
      const float c = std::clamp(ce[i] + ca[i] * (ga[i] + la[i]) + cd[i] * ld[i] * 0.8f, 0.0f, 1.0f);
      rgb = rgb << 8 | static_cast<std::uint32_t>(std::lround(c * 255.0f));
    }
    return rgb;
  }
};

// A triangle through the middle of the screen, clockwise, drawn from a vertex buffer with
// identity world, view and projection.
template <typename Vertex>
void LitTriangle(Device* d, std::uint32_t fvf, const Vertex (&vertices)[3]) {
  // The triangle's vertices pass straight through identity transforms as clip coordinates. The
  // buffer is released right after DrawPrimitive, before EndScene. A failed CreateVertexBuffer
  // ends the function at the ASSERT with nothing drawn.
  platform::gfx::VertexBuffer* buffer = nullptr;
  ASSERT_EQ(d->CreateVertexBuffer(sizeof(vertices), D3DUSAGE_WRITEONLY, fvf, D3DPOOL_MANAGED, &buffer, nullptr), S_OK);
  void* bytes = nullptr;
  buffer->Lock(0, 0, &bytes, 0);
  std::memcpy(bytes, vertices, sizeof(vertices));
  buffer->Unlock();
  // The stride sizeof(Vertex) must match the layout fvf describes, or the device reads normals and
  // colours from the wrong bytes.
  d->SetStreamSource(0, buffer, 0, sizeof(Vertex));
  d->SetFVF(fvf);
  d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
  buffer->Release();
}

// Six floats, position then normal, 24 bytes a vertex: the layout D3DFVF_XYZ | D3DFVF_NORMAL
// describes.
struct PositionNormal {
  float x, y, z, nx, ny, nz;
};

// Builds the table once, when the suite is instantiated. lighting is static, so the lambdas use it
// without capturing, and the expected colours derived from it are fixed here.
std::vector<PixelCase> Cases() {
  static const Lighting lighting;
  std::vector<PixelCase> cases;

  // The clear sets depth 0.5, so the red quad at 0.6 is hidden and the green at 0.4 shows. The
  // probe at (0, 63) checks that the clear reached the bottom-left corner. The clear colour's zero
  // alpha is never probed.
  cases.push_back({"ClearColourAndDepth",
                   [](Device* d) {
                     Clear(d, 0x00C0C0C0, 0.5f);
                     Quad(d, 0, 0, 32, 64, 0.6f, 0xFFFF0000);   // behind the cleared depth
                     Quad(d, 32, 0, 64, 64, 0.4f, 0xFF00FF00);  // in front of it
                   },
                   {{10, 10, 0xC0C0C0}, {0, 63, 0xC0C0C0}, {50, 10, 0x00FF00}},
                   0});

  // With near 1 and far 100, a left-handed perspective maps view z to (z - 1) * 100 / (99 * z), so
  // the wall at z = 5 gets 400 / 495 = 0.80808. A 90 degree field sees 5 units either side at that
  // distance, so the 20-unit wall fills the screen.
  cases.push_back({"PerspectiveDepthIsZOverW",
                   [](Device* d) {
                     Clear(d, kBackground);
                     D3DXMATRIX projection;
                     D3DXMatrixPerspectiveFovLH(&projection, 1.5707964f, 1.0f, 1.0f, 100.0f);
                     d->SetTransform(D3DTS_PROJECTION, &projection);
                     // Lighting is off so the wall shows its red vertex colour; VERTEX_LINE
                     // carries no normal to light it by.
                     d->SetRenderState(D3DRS_LIGHTING, 0);
                     const VERTEX_LINE wall[4] = {{-10, 10, 5, 0xFFFF0000}, {10, 10, 5, 0xFFFF0000},
                                                  {-10, -10, 5, 0xFFFF0000}, {10, -10, 5, 0xFFFF0000}};
                     d->SetFVF(FVF_VERTEX_LINE);
                     d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, wall, sizeof(VERTEX_LINE));
                     // The wall's depth is 0.80808: just in front passes, just behind does not.
                     Quad(d, 0, 0, 32, 64, 0.8078f, 0xFF00FF00);
                     // Blue lies only 0.0003 behind the wall, so depth must be kept finely enough
                     // to tell them apart. The quads take their depth as given, untouched by the
                     // projection.
                     Quad(d, 32, 0, 64, 64, 0.8084f, 0xFF0000FF);
                   },
                   {{16, 32, 0x00FF00}, {48, 32, 0xFF0000}}});

  // The probe at (32,40) lies well inside the triangle and expects 0xD99C43 from Expected; (2,2)
  // lies outside it, so lighting must leave the background alone.
  cases.push_back({"DirectionalLightAndMaterial",
                   [](Device* d) {
                     Clear(d, kBackground);
                     lighting.Apply(d);
                     const D3DXVECTOR3& n = lighting.normal;
                     const PositionNormal v[3] = {
                         {-0.9f, -0.9f, 0.5f, n.x, n.y, n.z}, {0, 0.9f, 0.5f, n.x, n.y, n.z}, {0.9f, -0.9f, 0.5f, n.x, n.y, n.z}};
                     LitTriangle(d, D3DFVF_XYZ | D3DFVF_NORMAL, v);
                   },
                   {{32, 40, lighting.Expected(lighting.material.Diffuse)}, {2, 2, kBackgroundRGB}}});

  // The vertex colour 0x408020 replaces only the material's diffuse; ambient and emissive still
  // come from the material. Red is 12.75 + 41.5 + 64 * 0.8 = 105.45, and the expected colour is
  // 0x699D2A.
  cases.push_back({"LitVertexColourReplacesMaterialDiffuse",
                   [](Device* d) {
                     Clear(d, kBackground);
                     lighting.Apply(d);
                     const D3DXVECTOR3& n = lighting.normal;
                     const VERTEX_3D v[3] = {{-0.9f, -0.9f, 0.5f, n.x, n.y, n.z, 0xFF408020, 0, 0},
                                             {0, 0.9f, 0.5f, n.x, n.y, n.z, 0xFF408020, 0, 0},
                                             {0.9f, -0.9f, 0.5f, n.x, n.y, n.z, 0xFF408020, 0, 0}};
                     LitTriangle(d, FVF_VERTEX_3D, v);
                   },
                   {{32, 40, lighting.Expected({0x40 / 255.0f, 0x80 / 255.0f, 0x20 / 255.0f, 1})}}});

  // Culling counter-clockwise keeps the clockwise red triangle at (8,8) and removes blue, leaving
  // (40,8) at the background.
  cases.push_back({"CullCounterClockwise",
                   [](Device* d) {
                     Clear(d, kBackground);
                     d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
                     WoundTriangles(d);
                   },
                   {{8, 8, 0xFF0000}, {40, 8, kBackgroundRGB}},
                   0});

  // Clockwise culling removes red and keeps blue. Switching to none before the white strip over
  // rows 62 and 63 shows it draws whatever its winding.
  cases.push_back({"CullClockwiseAndNone",
                   [](Device* d) {
                     Clear(d, kBackground);
                     d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
                     WoundTriangles(d);
                     d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
                     Quad(d, 0, 62, 64, 64, 0.5f, 0xFFFFFFFF);
                   },
                   {{8, 8, kBackgroundRGB}, {40, 8, 0x0000FF}, {8, 63, 0xFFFFFF}},
                   0});

  // (16,16) shows the last quad to pass on the left, green at the equal depth 0.5. (48,16) shows
  // yellow at 0.3.
  cases.push_back({"DepthLessOrEqual",
                   [](Device* d) {
                     Clear(d, kBackground);
                     Quad(d, 0, 0, 64, 64, 0.5f, 0xFFFF0000);
                     Quad(d, 0, 0, 64, 64, 0.5f, 0xFF00FF00);  // equal depth passes
                     Quad(d, 0, 0, 64, 64, 0.7f, 0xFF0000FF);  // farther fails
                     Quad(d, 32, 0, 64, 64, 0.3f, 0xFFFFFF00);  // nearer passes
                   },
                   {{16, 16, 0x00FF00}, {48, 16, 0xFFFF00}},
                   0});

  // Alpha 0x80 is 128/255: red 255 * 128/255 = 0x80 over blue 255 * 127/255 = 0x7F gives 0x80007F,
  // with tolerance 1 for rounding.
  cases.push_back({"AlphaBlending",
                   [](Device* d) {
                     Clear(d, 0xFF0000FF);
                     Blend(d, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD);
                     Quad(d, 0, 0, 64, 64, 0.5f, 0x80FF0000);
                   },
                   {{32, 32, 0x80007F}}});

  // Source times 128/255 plus destination: red 200 * 0.502 + 100 = 200.4, green 100 * 0.502 + 100
  // = 150.2, blue 0 + 100, so 0xC89664.
  cases.push_back({"AdditiveBlending",
                   [](Device* d) {
                     Clear(d, 0xFF646464);
                     Blend(d, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD);
                     Quad(d, 0, 0, 64, 64, 0.5f, 0x80C86400);
                   },
                   {{32, 32, 0xC89664}}});

  // Reverse subtract is destination minus source, and alpha 0xFF weighs the source fully: 200 -
  // 100, 200 - 50 and 200 - 0 give 0x6496C8.
  cases.push_back({"ReverseSubtractBlending",
                   [](Device* d) {
                     Clear(d, 0xFFC8C8C8);
                     Blend(d, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT);
                     Quad(d, 0, 0, 64, 64, 0.5f, 0xFF643200);
                   },
                   {{32, 32, 0x6496C8}}});

  // The reference 0x80 sits between the two alphas. 0x7F fails and leaves the background; 0x80
  // equals the reference and passes under greater-or-equal. Blending is off, so green shows
  // unmixed.
  cases.push_back({"AlphaTestGreaterOrEqual",
                   [](Device* d) {
                     Clear(d, kBackground);
                     d->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
                     d->SetRenderState(D3DRS_ALPHAREF, 0x80);
                     d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
                     Quad(d, 0, 0, 32, 64, 0.5f, 0x7FFF0000);
                     Quad(d, 32, 0, 64, 64, 0.5f, 0x8000FF00);
                   },
                   {{16, 32, kBackgroundRGB}, {48, 32, 0x00FF00}},
                   0});

  // Pixel centres lie on whole coordinates. The first quad must cover only columns and rows 0 to
  // 3, leaving out its edge through centre 4. The second quad covers 11 to 14.
  cases.push_back({"PretransformedQuadCoversExactPixels",
                   [](Device* d) {
                     Clear(d, kBackground);
                     Quad(d, 0, 0, 4, 4, 0.5f, 0xFFFF0000);              // edges on pixel centres 0 and 4
                     Quad(d, 10.5f, 10.5f, 14.5f, 14.5f, 0.5f, 0xFF00FF00);  // edges between centres
                   },
                   {{0, 0, 0xFF0000},
                    {3, 3, 0xFF0000},
                    {3, 0, 0xFF0000},
                    {4, 0, kBackgroundRGB},
                    {0, 4, kBackgroundRGB},
                    {4, 4, kBackgroundRGB},
                    {10, 10, kBackgroundRGB},
                    {11, 11, 0x00FF00},
                    {14, 14, 0x00FF00},
                    {15, 14, kBackgroundRGB},
                    {14, 15, kBackgroundRGB}},
                   0});

  // Each texel covers 2 x 2 pixels across u 0..2. Columns 0-1 are red and 2-3 green, then mirrored
  // 4-5 green and 6-7 red. Down the rows v wraps: red, blue, red, blue. So (5,7), a mirrored
  // column on a bottom texel row, is white.
  cases.push_back({"TextureMirrorsUAndWrapsV",
                   [](Device* d) {
                     Clear(d, kBackground);
                     // Red, green on the top row; blue, white below.
                     platform::gfx::Texture* texture =
                         MakeTexture(d, 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
                     d->SetTexture(0, texture);
                     d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR);
                     d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
                     // Corners on pixel edges map texels to pixels exactly: 2 x 2 pixels a texel.
                     Quad(d, -0.5f, -0.5f, 7.5f, 7.5f, 0.5f, 0xFFFFFFFF, 2.0f, 2.0f);
                     texture->Release();
                   },
                   {{1, 1, 0xFF0000},
                    {3, 1, 0x00FF00},
                    {5, 1, 0x00FF00},  // u in 1..2 runs back
                    {7, 1, 0xFF0000},
                    {1, 3, 0x0000FF},
                    {1, 5, 0xFF0000},  // v in 1..2 starts over
                    {1, 7, 0x0000FF},
                    {5, 7, 0xFFFFFF},
                    {9, 9, kBackgroundRGB}},
                   0});

  // Texture times diffuse, channel by channel: 0xFF * 0x80 / 0xFF, 0x80 * 0xFF / 0xFF and 0x40 *
  // 0xFF / 0xFF give 0x808040. The other stage arguments are left as a fresh device has them.
  cases.push_back({"TextureTimesDiffuse",
                   [](Device* d) {
                     Clear(d, kBackground);
                     platform::gfx::Texture* texture = MakeTexture(d, 1, 1, {0xFFFF8040});
                     d->SetTexture(0, texture);
                     d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                     d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
                     d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                     Quad(d, 0, 0, 64, 64, 0.5f, 0xFF80FFFF);
                     texture->Release();
                   },
                   {{32, 32, 0x808040}}});

  // The dynamic default-pool texture is drawn before anything is written to it, and the probe at
  // (16,32) expects black. The second quad must show what the other thread wrote, not what the
  // first draw used.
  cases.push_back({"TextureWrittenOnAnotherThread",
                   [](Device* d) {
                     Clear(d, kBackground);
                     platform::gfx::Texture* texture = nullptr;
                     d->CreateTexture(4, 4, 1, D3DUSAGE_DYNAMIC, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr);
                     d->SetTexture(0, texture);
                     Quad(d, 0, 0, 32, 64, 0.5f, 0xFFFFFFFF);  // first picture: all black
                     // A decoder thread writes the next picture; the drawing thread sends it.
                     std::thread writer([texture] {
                       D3DLOCKED_RECT locked{};
                       // A failing ASSERT here ends only this lambda, not the test.
                       // D3DLOCK_DISCARD lets the whole contents be replaced.
                       ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD), S_OK);
                       for (int y = 0; y < 4; ++y) {
                         auto* row = reinterpret_cast<D3DCOLOR*>(static_cast<std::uint8_t*>(locked.pBits) +
                                                                 y * locked.Pitch);
                         for (int x = 0; x < 4; ++x) row[x] = 0x00336699;  // alpha reads 1 in this format
                       }
                       texture->UnlockRect(0);
                     });
                     // Joining before the second quad makes the write finish before the drawing
                     // thread uses the texture again.
                     writer.join();
                     Quad(d, 32, 0, 64, 64, 0.5f, 0xFFFFFFFF);
                     d->SetTexture(0, nullptr);
                     texture->Release();
                   },
                   {{16, 32, 0x000000}, {48, 32, 0x336699}},
                   0});

  // The texture is bound, unbound and released before the draw, so the quad must show its vertex
  // colour rather than the black texel.
  cases.push_back({"UntexturedDrawShowsVertexColour",
                   [](Device* d) {
                     Clear(d, kBackground);
                     platform::gfx::Texture* texture = MakeTexture(d, 1, 1, {0xFF000000});
                     d->SetTexture(0, texture);
                     d->SetTexture(0, nullptr);
                     texture->Release();
                     Quad(d, 0, 0, 64, 64, 0.5f, 0xFF0AC81E);
                   },
                   {{32, 32, 0x0AC81E}},
                   0});

  // The probes one pixel either side of each line check that it is one pixel thick: red along row
  // 10, green down column 40.
  cases.push_back({"LineList",
                   [](Device* d) {
                     Clear(d, kBackground);
                     d->SetRenderState(D3DRS_LIGHTING, 0);
                     // Identity transforms: row 10 lies at y = 1 - 20/64, column 40 at x = 0.25.
                     const VERTEX_LINE lines[4] = {{-0.9f, 0.6875f, 0.5f, 0xFFFF0000},
                                                   {0.9f, 0.6875f, 0.5f, 0xFFFF0000},
                                                   {0.25f, 0.0f, 0.5f, 0xFF00FF00},
                                                   {0.25f, -0.9f, 0.5f, 0xFF00FF00}};
                     d->SetFVF(FVF_VERTEX_LINE);
                     d->DrawPrimitiveUP(D3DPT_LINELIST, 2, lines, sizeof(VERTEX_LINE));
                   },
                   {{20, 10, 0xFF0000},
                    {20, 9, kBackgroundRGB},
                    {20, 11, kBackgroundRGB},
                    {40, 45, 0x00FF00},
                    {39, 45, kBackgroundRGB},
                    {41, 45, kBackgroundRGB}},
                   0});

  // Each index buffer holds four indices: 8 bytes of 16-bit or 16 bytes of 32-bit. Both draws make
  // a two-triangle strip, and base vertex 4 sends the same indices 0..3 to vertices 4..7, the
  // green right half.
  cases.push_back({"IndexedDraws16And32Bit",
                   [](Device* d) {
                     Clear(d, kBackground);
                     const VERTEX_2D v[8] = {{0, 0, 0.5f, 1, 0xFFFF0000, 0, 0},  {32, 0, 0.5f, 1, 0xFFFF0000, 0, 0},
                                             {0, 64, 0.5f, 1, 0xFFFF0000, 0, 0}, {32, 64, 0.5f, 1, 0xFFFF0000, 0, 0},
                                             {32, 0, 0.5f, 1, 0xFF00FF00, 0, 0}, {64, 0, 0.5f, 1, 0xFF00FF00, 0, 0},
                                             {32, 64, 0.5f, 1, 0xFF00FF00, 0, 0}, {64, 64, 0.5f, 1, 0xFF00FF00, 0, 0}};
                     platform::gfx::VertexBuffer* vertices = nullptr;
                     d->CreateVertexBuffer(sizeof(v), D3DUSAGE_WRITEONLY, FVF_VERTEX_2D, D3DPOOL_MANAGED, &vertices,
                                           nullptr);
                     void* bytes = nullptr;
                     vertices->Lock(0, 0, &bytes, 0);
                     std::memcpy(bytes, v, sizeof(v));
                     vertices->Unlock();
                     platform::gfx::IndexBuffer* narrow = nullptr;
                     platform::gfx::IndexBuffer* wide = nullptr;
                     d->CreateIndexBuffer(8, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &narrow, nullptr);
                     d->CreateIndexBuffer(16, D3DUSAGE_WRITEONLY, D3DFMT_INDEX32, D3DPOOL_MANAGED, &wide, nullptr);
                     narrow->Lock(0, 0, &bytes, 0);
                     const std::uint16_t shortIndices[4] = {0, 1, 2, 3};
                     std::memcpy(bytes, shortIndices, sizeof(shortIndices));
                     narrow->Unlock();
                     wide->Lock(0, 0, &bytes, 0);
                     const std::uint32_t longIndices[4] = {0, 1, 2, 3};
                     std::memcpy(bytes, longIndices, sizeof(longIndices));
                     wide->Unlock();
                     d->SetStreamSource(0, vertices, 0, sizeof(VERTEX_2D));
                     d->SetFVF(FVF_VERTEX_2D);
                     d->SetIndices(narrow);
                     d->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 0, 2);
                     d->SetIndices(wide);
                     d->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 4, 0, 4, 0, 2);  // base vertex 4
                     vertices->Release();
                     narrow->Release();
                     wide->Release();
                   },
                   {{16, 32, 0xFF0000}, {48, 32, 0x00FF00}},
                   0});

  // Draws into a 16 x 16 texture and reads it back with row 0 at the top. The texture is then
  // shown one texel a pixel, where (5,2) must be green and (5,13) red, so it is upright both when
  // read and when sampled.
  cases.push_back({"RenderTargetTextureReadsBackUpright",
                   [](Device* d) {
                     platform::gfx::Texture* target = nullptr;
                     ASSERT_EQ(d->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                                &target, nullptr),
                               S_OK);
                     platform::gfx::Surface* surface = nullptr;
                     platform::gfx::Surface* saved = nullptr;
                     target->GetSurfaceLevel(0, &surface);
                     // saved is released only after SetRenderTarget has put it back.
                     d->GetRenderTarget(0, &saved);
                     ASSERT_EQ(d->SetRenderTarget(0, surface), S_OK);
                     Clear(d, 0xFFFF0000);
                     Quad(d, 0, 0, 16, 8, 0.5f, 0xFF00FF00);  // top half, clockwise: must survive culling
                     int w = 0, h = 0;
                     const std::vector<std::uint32_t> pixels = gltest::ReadSurface(surface, &w, &h);
                     EXPECT_TRUE(gltest::Near(pixels[0], 0x00FF00, 0)) << "row 0 is the top row";
                     EXPECT_TRUE(gltest::Near(pixels[15 * 16 + 15], 0xFF0000, 0));
                     d->SetRenderTarget(0, saved);
                     saved->Release();
                     surface->Release();
                     // Target restored, this clear reaches the back buffer; the texture the next
                     // quad samples keeps its picture.
                     Clear(d, kBackground);
                     d->SetTexture(0, target);
                     Quad(d, -0.5f, -0.5f, 15.5f, 15.5f, 0.5f, 0xFFFFFFFF);
                     d->SetTexture(0, nullptr);
                     target->Release();
                   },
                   {{5, 2, 0x00FF00}, {5, 13, 0xFF0000}, {20, 20, kBackgroundRGB}},
                   0});
  return cases;
}

class DevicePixels : public ::testing::TestWithParam<PixelCase> {};

// Each case gets its own device on a kSize square window, with one BeginScene and EndScene around
// its draws.
TEST_P(DevicePixels, MatchTheFixedFunctionPicture) {
  const PixelCase& c = GetParam();
  Device* device = gltest::CreateDevice(gltest::TestWindow(kSize, kSize));
  ASSERT_NE(device, nullptr);
  device->BeginScene();
  c.draw(device);
  device->EndScene();
  // glGetError reports a pending OpenGL error flag, so GL_NO_ERROR here means the case's calls
  // left none behind.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  int width = 0, height = 0;
  const std::vector<std::uint32_t> pixels = gltest::ReadTarget(device, &width, &height);
  ASSERT_EQ(width, kSize);
  ASSERT_EQ(height, kSize);
  for (const Probe& p : c.probes) {
    // Row y starts y * width into the read-back pixels, row 0 being the top, as
    // RenderTargetTextureReadsBackUpright checks.
    const std::uint32_t got = pixels[static_cast<std::size_t>(p.y) * width + p.x];
    EXPECT_TRUE(gltest::Near(got, p.rgb, c.tolerance))
        << "pixel (" << p.x << "," << p.y << ") is " << std::hex << (got & 0xFFFFFF) << ", expected " << p.rgb;
  }
  // A count of 0 means the test's reference was the last, so no device outlives its case.
  EXPECT_EQ(device->Release(), 0u);
}

// The name generator gives each test its case's name, which gtest requires to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DevicePixels, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

}  // namespace
