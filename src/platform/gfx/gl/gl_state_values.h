// The OpenGL form of each group of device states, sent whole: what the device's translation
// sends when a group has changed, and what the plain-OpenGL reference drawer sends when its
// next draw needs another value. One conversion serves both, so both draw the same picture.
#pragma once
#include <cstdint>

#include "platform/gfx/device_state.h"
#include "platform/gfx/fvf_layout.h"
#include "platform/gfx/gl/gl_api.h"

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

// Red, green, blue and alpha of 0xAARRGGBB, from 0 to 1.
void ColourToFloats(D3DCOLOR color, float out[4]);
void SendClearColour(D3DCOLOR color);
// glEnable or glDisable.
void SetEnabled(GLenum capability, bool on);

// Depth test, writes and function.
void SendDepth(const DeviceState& state);
// Culling; front faces are clockwise on screen, and a texture target is drawn mirrored in y.
void SendCull(const DeviceState& state, bool flipped);
// Fill and shade modes.
void SendRaster(const DeviceState& state);
void SendBlend(const DeviceState& state);
void SendAlphaTest(const DeviceState& state);
// Global ambient light, local viewer, specular colour control and normalisation.
void SendLightModel(const DeviceState& state);
// Which material colour follows the vertex diffuse colour; 0 for none.
GLenum ColourTracking(const DeviceState& state, bool vertexDiffuse);
void SendMaterial(const DeviceState& state);
// Enables and sends every light; loads the view matrix into the modelview to do so.
void SendLights(const DeviceState& state);
// Texture stage 0's colour and alpha operations as a combine environment.
void SendStageCombine(const DeviceState& state);

// Points the vertex arrays at vertices laid out as `layout` from `base` in the bound array
// buffer (or in memory when none is bound), enabling only the arrays the layout has.
void SendVertexArrays(const FvfLayout& layout, std::uintptr_t base, std::uint32_t stride);

// Projection for transformed vertices: the device's projection, clip z moved from [0, w] to
// [-w, w], the half-pixel shift, and the row flip of texture targets.
D3DMATRIX WorldProjection(const D3DMATRIX& projection, const D3DVIEWPORT9& viewport, bool flipped);
// Projection for pre-transformed vertices: render-target pixels (centres on integers) and
// depth 0..1 onto the viewport.
D3DMATRIX ScreenProjection(const D3DVIEWPORT9& viewport, bool flipped);

}  // namespace platform::gfx
