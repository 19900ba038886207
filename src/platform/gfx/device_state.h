// Everything a device remembers between draws, with the classic fixed-function defaults. The
// OpenGL device translates it at draw time; a recording device answers its Get calls from it.
#pragma once
#include <array>
#include <cstdint>

#include "platform/gfx/d3d9_types.h"

namespace platform::gfx {

struct DeviceState {
  static constexpr std::uint32_t kStages = 8;
  static constexpr std::uint32_t kLights = 8;

  std::array<std::uint32_t, kRenderStateCount> render{};
  std::array<std::array<std::uint32_t, kSamplerStateCount>, kStages> sampler{};
  std::array<std::array<std::uint32_t, kTextureStageStateCount>, kStages> stage{};
  D3DMATRIX world{};
  D3DMATRIX view{};
  D3DMATRIX projection{};
  D3DVIEWPORT9 viewport{};
  D3DMATERIAL9 material{};
  std::array<D3DLIGHT9, kLights> lights{};
  std::array<bool, kLights> lightEnabled{};
  std::uint32_t fvf = 0;

  // The state of a new device whose render target is width x height.
  void Reset(std::uint32_t width, std::uint32_t height, bool depthBuffer);

  // The matrix slot of a transform state; null for states the device does not keep.
  D3DMATRIX* Transform(D3DTRANSFORMSTATETYPE state);
};

D3DMATRIX IdentityMatrix();

// The light a light index holds before SetLight: white directional light along +z.
D3DLIGHT9 DefaultLight();

}  // namespace platform::gfx
