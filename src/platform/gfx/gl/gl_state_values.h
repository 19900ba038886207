// The OpenGL form of the device states every pipeline shares (depth, culling, blending,
// projections), sent whole: what the device sends when a group has changed, and what the
// plain-OpenGL reference drawer sends when its next draw needs another value.
#pragma once
#include <cstdint>

#include "platform/gfx/device_state.h"
#include "platform/gfx/fvf_layout.h"
#include "platform/gl/gl_api.h"

namespace platform::gfx {

// Groups of state sent together.
enum GlStateGroup : std::uint32_t {
  kDepthStates = 1u << 0,
  kCullStates = 1u << 1,
  kRasterStates = 1u << 2,
  kBlendStates = 1u << 3,
  kAlphaTestStates = 1u << 4,
  kLightModelStates = 1u << 5,
  kMaterialStates = 1u << 6,
  kLightStates = 1u << 7,
  kWorldState = 1u << 8,
  kViewState = 1u << 9,
  kProjectionState = 1u << 10,
  kViewportState = 1u << 11,
  kStageStates = 1u << 12,
};

// OpenGL's primitive for a device primitive type.
GLenum PrimitiveMode(D3DPRIMITIVETYPE type);

// The groups a render state belongs to; 0 for states that change nothing OpenGL draws.
std::uint32_t StateGroupsOf(D3DRENDERSTATETYPE state);

// OpenGL's comparison for a device compare function (ALWAYS for unknown values).
GLenum CompareFunction(std::uint32_t value);
// The alpha-test reference for an 8-bit reference under a compare function: half a step away
// from the 8-bit value, so that a float comparison decides exactly as the 8-bit one does.
float AlphaReference(std::uint32_t function, std::uint32_t reference);

// Red, green, blue and alpha of 0xAARRGGBB, from 0 to 1.
void ColourToFloats(D3DCOLOR color, float out[4]);
void SendClearColour(D3DCOLOR color);
// glEnable or glDisable.
void SetEnabled(GLenum capability, bool on);

// Depth test, writes and function.
void SendDepth(const DeviceState& state);
// Culling; front faces are clockwise on screen, and a texture target is drawn mirrored in y.
void SendCull(const DeviceState& state, bool flipped);
void SendBlend(const DeviceState& state);


// Projection for transformed vertices: the device's projection, clip z moved from [0, w] to
// [-w, w], the half-pixel shift, and the row flip of texture targets.
D3DMATRIX WorldProjection(const D3DMATRIX& projection, const D3DVIEWPORT9& viewport, bool flipped);
// Projection for pre-transformed vertices: render-target pixels (centres on integers) and
// depth 0..1 onto the viewport.
D3DMATRIX ScreenProjection(const D3DVIEWPORT9& viewport, bool flipped);

}  // namespace platform::gfx
