// The names the recording device's log gives the device's enumerations and bit sets: a
// constant's name without its prefix ("LIGHTING", "TRIANGLELIST", "XYZ|NORMAL|DIFFUSE|TEX1").
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/gfx/d3d9_types.h"

namespace recording {

// A value without a name is written as its number and bits without a name as a hexadecimal
// remainder ("XYZ|0x00001000"), so the log loses nothing; a bit set without bits is "0".
std::string Hex(std::uint32_t value);  // "0x00C0C0C0"
std::string RenderStateName(D3DRENDERSTATETYPE state);
std::string SamplerStateName(D3DSAMPLERSTATETYPE state);
std::string TextureStageStateName(D3DTEXTURESTAGESTATETYPE state);
// A state's value by the enumeration the state takes ("SRCALPHA", "MODULATE", "TEXTURE|COMPLEMENT");
// colours in hexadecimal ARGB, switches and counts in decimal.
std::string RenderStateValue(D3DRENDERSTATETYPE state, std::uint32_t value);
std::string SamplerStateValue(D3DSAMPLERSTATETYPE state, std::uint32_t value);
std::string TextureStageStateValue(D3DTEXTURESTAGESTATETYPE state, std::uint32_t value);
std::string TransformName(D3DTRANSFORMSTATETYPE state);
std::string PrimitiveName(D3DPRIMITIVETYPE type);
std::string FormatName(D3DFORMAT format);
std::string PoolName(D3DPOOL pool);
std::string DeviceTypeName(D3DDEVTYPE type);
std::string LightTypeName(D3DLIGHTTYPE type);
std::string FvfNames(std::uint32_t fvf);
std::string UsageNames(std::uint32_t usage);
std::string LockNames(std::uint32_t flags);
std::string ClearNames(std::uint32_t flags);
std::string CreateFlagNames(std::uint32_t behaviorFlags);

// "NAME=value" for each of `states` as `values` hold them, for tests that compare a device's
// state by name: RenderStates(device->state.render, {D3DRS_LIGHTING}) is {"LIGHTING=0"}.
std::vector<std::string> RenderStates(const std::array<std::uint32_t, kRenderStateCount>& values,
                                      std::initializer_list<D3DRENDERSTATETYPE> states);
std::vector<std::string> SamplerStates(const std::array<std::uint32_t, kSamplerStateCount>& values,
                                       std::initializer_list<D3DSAMPLERSTATETYPE> states);
std::vector<std::string> TextureStageStates(const std::array<std::uint32_t, kTextureStageStateCount>& values,
                                            std::initializer_list<D3DTEXTURESTAGESTATETYPE> states);

}  // namespace recording
