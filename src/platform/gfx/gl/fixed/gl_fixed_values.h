// The fixed-function OpenGL form of each group of device states, sent whole: what the
// fixed-function pipeline sends when a group has changed, and what the plain-OpenGL reference
// drawer sends when its next draw needs another value. One conversion serves both, so both draw
// the same picture.
#pragma once
#include <cstdint>

#include "platform/gfx/device_state.h"
#include "platform/gfx/fvf_layout.h"
#include "platform/gfx/gl/gl_state_values.h"

namespace platform::gfx {

// Fill and shade modes.
void SendRaster(const DeviceState& state);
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

}  // namespace platform::gfx
