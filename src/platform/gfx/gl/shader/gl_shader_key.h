// What a generated program depends on: the vertex format and the fixed-function states that
// change the shader's code (not its uniforms). Equal keys share one program.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/gfx/device_state.h"
#include "platform/gfx/fvf_layout.h"

namespace platform::gfx {

struct GlShaderKey {
  // The vertex format.
  std::uint8_t pretransformed = 0;
  std::uint8_t normal = 0;
  std::uint8_t diffuse = 0;
  std::uint8_t specular = 0;
  std::uint8_t texCoordSize = 0;  // of the first set; 0 without texture coordinates
  // Lighting: each light's type (0 when off), the material colours' sources (D3DMCS_*, with
  // a missing vertex colour already resolved to the material), and the switches.
  std::uint8_t lighting = 0;
  std::array<std::uint8_t, DeviceState::kLights> lightTypes{};
  std::uint8_t diffuseSource = 0;
  std::uint8_t ambientSource = 0;
  std::uint8_t specularSource = 0;
  std::uint8_t emissiveSource = 0;
  std::uint8_t localViewer = 0;
  std::uint8_t normalize = 0;
  std::uint8_t specularOn = 0;
  // Texture stage 0: operations and arguments (D3DTOP_*, D3DTA_* with their modifiers), zero
  // when the stage does not sample.
  std::uint8_t texturing = 0;
  std::uint8_t colorOp = 0;
  std::uint8_t colorArg1 = 0;
  std::uint8_t colorArg2 = 0;
  std::uint8_t alphaOp = 0;
  std::uint8_t alphaArg1 = 0;
  std::uint8_t alphaArg2 = 0;
  std::uint8_t alphaTest = 0;  // the compare function; 0 when every fragment passes
  std::uint8_t flat = 0;

  bool operator==(const GlShaderKey&) const = default;
  bool UsesTextureFactor() const;
};

// The key of a draw of vertices laid out as `layout` under `state`, with stage 0 sampling a
// texture when `texturing`; `es` for an OpenGL ES context. Null when a program can be made,
// otherwise why the state cannot be drawn.
const char* MakeShaderKey(const DeviceState& state, const FvfLayout& layout, bool texturing, bool es, GlShaderKey* key);

// The key in words, for the log.
std::string DescribeShaderKey(const GlShaderKey& key);

}  // namespace platform::gfx
