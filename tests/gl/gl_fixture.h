// Offscreen windows and devices for the OpenGL tests (SDL's offscreen driver: EGL + llvmpipe),
// and reading back what was drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/d3dx_math.h"
#include "platform/gfx/device.h"
#include "platform/window/window.h"

namespace gltest {

// The game's picture, which the scene tests draw whole, and the grey the game clears it to.
inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;
inline constexpr std::uint32_t kGrey = 0xC0C0C0;
// The side of the square target the device's pixel tests draw into.
inline constexpr int kSize = 64;

// One 8-bit channel of an ARGB pixel: shift 16 red, 8 green, 0 blue.
inline int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// The class of the test windows, registered on first use.
const char* TestWindowClass();
// A hidden window of this size, made once per size and kept until the test program ends.
platform::WindowHandle TestWindow(int width, int height);

// A device on the window, as the Direct3D 9 back-end asks for its first attempt; the back
// buffer has the window's size unless one is given, and is kept over presents unless the swap
// effect says it may be discarded.
platform::gfx::Device* CreateDevice(platform::WindowHandle window, int backBufferWidth = 0,
                                    int backBufferHeight = 0, std::uint32_t swapEffect = 0);

// A screen-space quad as the engine's sprites are built: top-left, top-right, bottom-left,
// bottom-right as a strip, which is clockwise on screen.
void Quad(platform::gfx::Device* d, float x0, float y0, float x1, float y1, float z, D3DCOLOR color,
          float u1 = 1.0f, float v1 = 1.0f);

// The surface's pixels as 0xAARRGGBB, top row first (read with LockRect(D3DLOCK_READONLY)).
std::vector<std::uint32_t> ReadSurface(platform::gfx::Surface* surface, int* width, int* height);
// The current render target's pixels.
std::vector<std::uint32_t> ReadTarget(platform::gfx::Device* device, int* width, int* height);

struct Pixel {
  int x, y;
};

// Where the device's current view and projection put a world point on a target of this size.
Pixel Project(platform::gfx::Device* device, const D3DXVECTOR3& point, int width, int height);

// True when each of red, green and blue is within `tolerance` of the expected 0xRRGGBB.
bool Near(std::uint32_t argb, std::uint32_t rgb, int tolerance);

}  // namespace gltest
