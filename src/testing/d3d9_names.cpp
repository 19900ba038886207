// The name tables of the recording device's log.
#include "testing/d3d9_names.h"

#include <cstdio>
#include <span>

namespace recording {
namespace {

// One table entry: a constant's value and its name without the prefix. Tables are searched in
// order, so if two entries shared a value only the earlier name would be used.
struct Name {
  std::uint32_t value;
  const char* name;
};
using Names = std::span<const Name>;

// Render states that the log writes by name; RenderStateName writes any state missing here as its
// decimal number.
constexpr Name kRenderStates[] = {
    {D3DRS_ZENABLE, "ZENABLE"},
    {D3DRS_FILLMODE, "FILLMODE"},
    {D3DRS_SHADEMODE, "SHADEMODE"},
    {D3DRS_ZWRITEENABLE, "ZWRITEENABLE"},
    {D3DRS_ALPHATESTENABLE, "ALPHATESTENABLE"},
    {D3DRS_LASTPIXEL, "LASTPIXEL"},
    {D3DRS_SRCBLEND, "SRCBLEND"},
    {D3DRS_DESTBLEND, "DESTBLEND"},
    {D3DRS_CULLMODE, "CULLMODE"},
    {D3DRS_ZFUNC, "ZFUNC"},
    {D3DRS_ALPHAREF, "ALPHAREF"},
    {D3DRS_ALPHAFUNC, "ALPHAFUNC"},
    {D3DRS_DITHERENABLE, "DITHERENABLE"},
    {D3DRS_ALPHABLENDENABLE, "ALPHABLENDENABLE"},
    {D3DRS_FOGENABLE, "FOGENABLE"},
    {D3DRS_SPECULARENABLE, "SPECULARENABLE"},
    {D3DRS_TEXTUREFACTOR, "TEXTUREFACTOR"},
    {D3DRS_CLIPPING, "CLIPPING"},
    {D3DRS_LIGHTING, "LIGHTING"},
    {D3DRS_AMBIENT, "AMBIENT"},
    {D3DRS_COLORVERTEX, "COLORVERTEX"},
    {D3DRS_LOCALVIEWER, "LOCALVIEWER"},
    {D3DRS_NORMALIZENORMALS, "NORMALIZENORMALS"},
    {D3DRS_DIFFUSEMATERIALSOURCE, "DIFFUSEMATERIALSOURCE"},
    {D3DRS_SPECULARMATERIALSOURCE, "SPECULARMATERIALSOURCE"},
    {D3DRS_AMBIENTMATERIALSOURCE, "AMBIENTMATERIALSOURCE"},
    {D3DRS_EMISSIVEMATERIALSOURCE, "EMISSIVEMATERIALSOURCE"},
    {D3DRS_BLENDOP, "BLENDOP"},
};

// Value tables for the render states whose value is an enumeration; RenderStateValue picks the
// table from the state.
constexpr Name kFillModes[] = {{D3DFILL_POINT, "POINT"}, {D3DFILL_WIREFRAME, "WIREFRAME"}, {D3DFILL_SOLID, "SOLID"}};
constexpr Name kShadeModes[] = {{D3DSHADE_FLAT, "FLAT"}, {D3DSHADE_GOURAUD, "GOURAUD"}};
constexpr Name kCullModes[] = {{D3DCULL_NONE, "NONE"}, {D3DCULL_CW, "CW"}, {D3DCULL_CCW, "CCW"}};

// Blend factors, shared by both SRCBLEND and DESTBLEND.
constexpr Name kBlends[] = {
    {D3DBLEND_ZERO, "ZERO"},
    {D3DBLEND_ONE, "ONE"},
    {D3DBLEND_SRCCOLOR, "SRCCOLOR"},
    {D3DBLEND_INVSRCCOLOR, "INVSRCCOLOR"},
    {D3DBLEND_SRCALPHA, "SRCALPHA"},
    {D3DBLEND_INVSRCALPHA, "INVSRCALPHA"},
    {D3DBLEND_DESTALPHA, "DESTALPHA"},
    {D3DBLEND_INVDESTALPHA, "INVDESTALPHA"},
    {D3DBLEND_DESTCOLOR, "DESTCOLOR"},
    {D3DBLEND_INVDESTCOLOR, "INVDESTCOLOR"},
    {D3DBLEND_SRCALPHASAT, "SRCALPHASAT"},
};

constexpr Name kBlendOps[] = {
    {D3DBLENDOP_ADD, "ADD"}, {D3DBLENDOP_SUBTRACT, "SUBTRACT"}, {D3DBLENDOP_REVSUBTRACT, "REVSUBTRACT"},
    {D3DBLENDOP_MIN, "MIN"}, {D3DBLENDOP_MAX, "MAX"},
};

// Comparison functions, shared by ZFUNC and ALPHAFUNC.
constexpr Name kComparisons[] = {
    {D3DCMP_NEVER, "NEVER"},
    {D3DCMP_LESS, "LESS"},
    {D3DCMP_EQUAL, "EQUAL"},
    {D3DCMP_LESSEQUAL, "LESSEQUAL"},
    {D3DCMP_GREATER, "GREATER"},
    {D3DCMP_NOTEQUAL, "NOTEQUAL"},
    {D3DCMP_GREATEREQUAL, "GREATEREQUAL"},
    {D3DCMP_ALWAYS, "ALWAYS"},
};

// Colour sources, shared by all four material source states.
constexpr Name kMaterialSources[] = {
    {D3DMCS_MATERIAL, "MATERIAL"}, {D3DMCS_COLOR1, "COLOR1"}, {D3DMCS_COLOR2, "COLOR2"}};

// Sampler states written by name; SamplerStateName writes any others as numbers.
constexpr Name kSamplerStates[] = {
    {D3DSAMP_ADDRESSU, "ADDRESSU"},       {D3DSAMP_ADDRESSV, "ADDRESSV"},           {D3DSAMP_ADDRESSW, "ADDRESSW"},
    {D3DSAMP_BORDERCOLOR, "BORDERCOLOR"}, {D3DSAMP_MAGFILTER, "MAGFILTER"},         {D3DSAMP_MINFILTER, "MINFILTER"},
    {D3DSAMP_MIPFILTER, "MIPFILTER"},     {D3DSAMP_MAXANISOTROPY, "MAXANISOTROPY"},
};

// Filters, shared by MAGFILTER, MINFILTER and MIPFILTER.
constexpr Name kFilters[] = {
    {D3DTEXF_NONE, "NONE"}, {D3DTEXF_POINT, "POINT"}, {D3DTEXF_LINEAR, "LINEAR"}, {D3DTEXF_ANISOTROPIC, "ANISOTROPIC"}};

// Address modes, shared by ADDRESSU, ADDRESSV and ADDRESSW.
constexpr Name kAddresses[] = {
    {D3DTADDRESS_WRAP, "WRAP"},     {D3DTADDRESS_MIRROR, "MIRROR"},         {D3DTADDRESS_CLAMP, "CLAMP"},
    {D3DTADDRESS_BORDER, "BORDER"}, {D3DTADDRESS_MIRRORONCE, "MIRRORONCE"},
};

// Texture stage states written by name; TextureStageStateName writes any others as numbers.
constexpr Name kTextureStageStates[] = {
    {D3DTSS_COLOROP, "COLOROP"},
    {D3DTSS_COLORARG1, "COLORARG1"},
    {D3DTSS_COLORARG2, "COLORARG2"},
    {D3DTSS_ALPHAOP, "ALPHAOP"},
    {D3DTSS_ALPHAARG1, "ALPHAARG1"},
    {D3DTSS_ALPHAARG2, "ALPHAARG2"},
    {D3DTSS_TEXCOORDINDEX, "TEXCOORDINDEX"},
    {D3DTSS_TEXTURETRANSFORMFLAGS, "TEXTURETRANSFORMFLAGS"},
};

// Stage operations, shared by COLOROP and ALPHAOP.
constexpr Name kOperations[] = {
    {D3DTOP_DISABLE, "DISABLE"},   {D3DTOP_SELECTARG1, "SELECTARG1"}, {D3DTOP_SELECTARG2, "SELECTARG2"},
    {D3DTOP_MODULATE, "MODULATE"}, {D3DTOP_MODULATE2X, "MODULATE2X"}, {D3DTOP_MODULATE4X, "MODULATE4X"},
    {D3DTOP_ADD, "ADD"},           {D3DTOP_ADDSIGNED, "ADDSIGNED"},   {D3DTOP_SUBTRACT, "SUBTRACT"},
};

// Argument selectors; ArgumentName compares them only with the part of the value under
// D3DTA_SELECTMASK, so modifier bits never spoil the match.
constexpr Name kArguments[] = {
    {D3DTA_DIFFUSE, "DIFFUSE"}, {D3DTA_CURRENT, "CURRENT"},   {D3DTA_TEXTURE, "TEXTURE"},
    {D3DTA_TFACTOR, "TFACTOR"}, {D3DTA_SPECULAR, "SPECULAR"},
};
// Modifier bits outside the selector, named bit by bit after the selector's name.
constexpr Name kArgumentModifiers[] = {{D3DTA_COMPLEMENT, "COMPLEMENT"}, {D3DTA_ALPHAREPLICATE, "ALPHAREPLICATE"}};

// The texture matrices keep their classic numbers (16 on), though no device here keeps them.
constexpr Name kTransforms[] = {
    {D3DTS_VIEW, "VIEW"},  {D3DTS_PROJECTION, "PROJECTION"}, {16, "TEXTURE0"}, {17, "TEXTURE1"},
    {18, "TEXTURE2"},      {19, "TEXTURE3"},                 {20, "TEXTURE4"}, {21, "TEXTURE5"},
    {22, "TEXTURE6"},      {23, "TEXTURE7"},                 {D3DTS_WORLD, "WORLD"},
};

// Plain enumerations from here to the light types: each value has one name, and any other value is
// written in decimal.
constexpr Name kPrimitives[] = {
    {D3DPT_POINTLIST, "POINTLIST"},       {D3DPT_LINELIST, "LINELIST"},           {D3DPT_LINESTRIP, "LINESTRIP"},
    {D3DPT_TRIANGLELIST, "TRIANGLELIST"}, {D3DPT_TRIANGLESTRIP, "TRIANGLESTRIP"}, {D3DPT_TRIANGLEFAN, "TRIANGLEFAN"},
};

constexpr Name kFormats[] = {
    {D3DFMT_UNKNOWN, "UNKNOWN"},
    {D3DFMT_A8R8G8B8, "A8R8G8B8"},
    {D3DFMT_X8R8G8B8, "X8R8G8B8"},
    {D3DFMT_R5G6B5, "R5G6B5"},
    {D3DFMT_X1R5G5B5, "X1R5G5B5"},
    {D3DFMT_A1R5G5B5, "A1R5G5B5"},
    {D3DFMT_A4R4G4B4, "A4R4G4B4"},
    {D3DFMT_A8, "A8"},
    {D3DFMT_L8, "L8"},
    {D3DFMT_D16, "D16"},
    {D3DFMT_D24S8, "D24S8"},
    {D3DFMT_INDEX16, "INDEX16"},
    {D3DFMT_INDEX32, "INDEX32"},
};

constexpr Name kPools[] = {
    {D3DPOOL_DEFAULT, "DEFAULT"}, {D3DPOOL_MANAGED, "MANAGED"}, {D3DPOOL_SYSTEMMEM, "SYSTEMMEM"}};
constexpr Name kDeviceTypes[] = {{D3DDEVTYPE_HAL, "HAL"}, {D3DDEVTYPE_REF, "REF"}};
constexpr Name kLightTypes[] = {
    {D3DLIGHT_POINT, "POINT"}, {D3DLIGHT_SPOT, "SPOT"}, {D3DLIGHT_DIRECTIONAL, "DIRECTIONAL"}};

// The position is a field of the vertex format, not a bit of it: XYZRHW is not XYZ with more.
constexpr Name kPositions[] = {{D3DFVF_XYZ, "XYZ"}, {D3DFVF_XYZRHW, "XYZRHW"}};
// Single bits of the vertex format, named once FvfNames has taken out the position field and the
// texture count.
constexpr Name kVertexParts[] = {
    {D3DFVF_NORMAL, "NORMAL"}, {D3DFVF_PSIZE, "PSIZE"}, {D3DFVF_DIFFUSE, "DIFFUSE"}, {D3DFVF_SPECULAR, "SPECULAR"}};

// Bit tables from here on are read by Bits, which names every set bit and keeps the rest as a
// hexadecimal remainder.
constexpr Name kUsages[] = {{D3DUSAGE_RENDERTARGET, "RENDERTARGET"},
                            {D3DUSAGE_DEPTHSTENCIL, "DEPTHSTENCIL"},
                            {D3DUSAGE_WRITEONLY, "WRITEONLY"},
                            {D3DUSAGE_DYNAMIC, "DYNAMIC"}};
constexpr Name kLocks[] = {
    {D3DLOCK_READONLY, "READONLY"}, {D3DLOCK_NOOVERWRITE, "NOOVERWRITE"}, {D3DLOCK_DISCARD, "DISCARD"}};
constexpr Name kClears[] = {{D3DCLEAR_TARGET, "TARGET"}, {D3DCLEAR_ZBUFFER, "ZBUFFER"}, {D3DCLEAR_STENCIL, "STENCIL"}};
constexpr Name kCreateFlags[] = {
    {D3DCREATE_MULTITHREADED, "MULTITHREADED"},
    {D3DCREATE_SOFTWARE_VERTEXPROCESSING, "SOFTWARE_VERTEXPROCESSING"},
    {D3DCREATE_HARDWARE_VERTEXPROCESSING, "HARDWARE_VERTEXPROCESSING"},
    {D3DCREATE_MIXED_VERTEXPROCESSING, "MIXED_VERTEXPROCESSING"},
};

// A linear search that returns the first entry with an equal value; a value missing from the table
// comes back as its decimal digits, so the result is never empty.
std::string Named(Names names, std::uint32_t value) {
  for (const Name& name : names) {
    if (name.value == value) return name.name;
  }
  return std::to_string(value);
}

// The bar goes only between parts, so the first part has none in front of it.
void Append(std::string& out, const std::string& part) {
  if (!out.empty()) out += '|';
  out += part;
}

// Appends the names of the table's bits that `value` holds, in the table's order; returns the
// bits without a name.
std::uint32_t AppendBits(std::string& out, Names names, std::uint32_t value) {
  // Each named bit is cleared from `value`, so what is returned is exactly the bits no entry
  // matched. An entry is matched when any of its bits is set and then clears all of them, and an
  // entry whose value is 0 never matches.
  for (const Name& name : names) {
    if (!(value & name.value)) continue;
    Append(out, name.name);
    value &= ~name.value;
  }
  return value;
}

// Names come first and the unnamed remainder is written last in hexadecimal: "XYZ" with 0x1000
// left over becomes "XYZ|0x00001000". No names and no remainder give "0".
std::string Finished(std::string out, std::uint32_t unnamed) {
  if (unnamed) Append(out, Hex(unnamed));
  return out.empty() ? "0" : out;
}

// For example, ClearNames(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER) gives "TARGET|ZBUFFER", and
// ClearNames(0) gives "0".
std::string Bits(Names names, std::uint32_t value) {
  std::string out;
  const std::uint32_t unnamed = AppendBits(out, names, value);
  return Finished(out, unnamed);
}

// The selector part always yields text, either a name or its digits, so an argument is never
// written as a bare "0" by Finished's fallback.
std::string ArgumentName(std::uint32_t value) {
  std::string out = Named(kArguments, value & D3DTA_SELECTMASK);
  // Bits outside the mask that are not modifiers come back as the hexadecimal remainder.
  const std::uint32_t unnamed = AppendBits(out, kArgumentModifiers, value & ~D3DTA_SELECTMASK);
  return Finished(out, unnamed);
}

// One "NAME=value" line per requested state, in the order given, so duplicates repeat and an empty
// list gives no lines. A state at or past N reads as 0 rather than indexing past the array.
template <std::size_t N, typename Type>
std::vector<std::string> StateLines(const std::array<std::uint32_t, N>& values, std::initializer_list<Type> states,
                                    std::string (*name)(Type), std::string (*value)(Type, std::uint32_t)) {
  std::vector<std::string> lines;
  for (Type state : states) lines.push_back(name(state) + "=" + value(state, state < N ? values[state] : 0));
  return lines;
}

}  // namespace

// "0x" plus eight zero-padded uppercase digits plus the terminator make 11 characters, and any
// 32-bit value fits.
std::string Hex(std::uint32_t value) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

std::string RenderStateName(D3DRENDERSTATETYPE state) { return Named(kRenderStates, state); }
std::string SamplerStateName(D3DSAMPLERSTATETYPE state) { return Named(kSamplerStates, state); }
std::string TextureStageStateName(D3DTEXTURESTAGESTATETYPE state) { return Named(kTextureStageStates, state); }

// Enumeration states go through their table. TEXTUREFACTOR and AMBIENT are colours and are written
// in hexadecimal. Every other state, switches such as LIGHTING included, is written in decimal.
std::string RenderStateValue(D3DRENDERSTATETYPE state, std::uint32_t value) {
  switch (state) {
    case D3DRS_FILLMODE: return Named(kFillModes, value);
    case D3DRS_SHADEMODE: return Named(kShadeModes, value);
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND: return Named(kBlends, value);
    case D3DRS_CULLMODE: return Named(kCullModes, value);
    case D3DRS_ZFUNC:
    case D3DRS_ALPHAFUNC: return Named(kComparisons, value);
    case D3DRS_BLENDOP: return Named(kBlendOps, value);
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE: return Named(kMaterialSources, value);
    case D3DRS_TEXTUREFACTOR:
    case D3DRS_AMBIENT: return Hex(value);
    default: return std::to_string(value);
  }
}

std::string SamplerStateValue(D3DSAMPLERSTATETYPE state, std::uint32_t value) {
  switch (state) {
    case D3DSAMP_ADDRESSU:
    case D3DSAMP_ADDRESSV:
    case D3DSAMP_ADDRESSW: return Named(kAddresses, value);
    case D3DSAMP_MAGFILTER:
    case D3DSAMP_MINFILTER:
    case D3DSAMP_MIPFILTER: return Named(kFilters, value);
    // The border colour is a colour, so it is written in hexadecimal like the render state
    // colours.
    case D3DSAMP_BORDERCOLOR: return Hex(value);
    default: return std::to_string(value);
  }
}

std::string TextureStageStateValue(D3DTEXTURESTAGESTATETYPE state, std::uint32_t value) {
  switch (state) {
    case D3DTSS_COLOROP:
    case D3DTSS_ALPHAOP: return Named(kOperations, value);
    case D3DTSS_COLORARG1:
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG1:
    // The arguments carry modifier bits as well as a selector, so they go through ArgumentName
    // rather than a single table lookup.
    case D3DTSS_ALPHAARG2: return ArgumentName(value);
    default: return std::to_string(value);
  }
}

std::string TransformName(D3DTRANSFORMSTATETYPE state) { return Named(kTransforms, state); }
std::string PrimitiveName(D3DPRIMITIVETYPE type) { return Named(kPrimitives, type); }
std::string FormatName(D3DFORMAT format) { return Named(kFormats, format); }
std::string PoolName(D3DPOOL pool) { return Named(kPools, pool); }
std::string DeviceTypeName(D3DDEVTYPE type) { return Named(kDeviceTypes, type); }
std::string LightTypeName(D3DLIGHTTYPE type) { return Named(kLightTypes, type); }

// The position field is compared as a whole with each entry. A match writes its name and clears
// the field; a position field no entry matches stays in `fvf` and ends up named as bits or in the
// remainder.
std::string FvfNames(std::uint32_t fvf) {
  std::string out;
  for (const Name& position : kPositions) {
    if ((fvf & D3DFVF_POSITION_MASK) != position.value) continue;
    out = position.name;
    fvf &= ~D3DFVF_POSITION_MASK;
  }
  // The texture count is a number stored in its own field. It is masked out before the bit search
  // so it never lands in the remainder: a count of 1 writes "TEX1", and a count of 0 writes
  // nothing.
  const std::uint32_t textures = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  const std::uint32_t unnamed = AppendBits(out, kVertexParts, fvf & ~D3DFVF_TEXCOUNT_MASK);
  // "TEXn" comes after the vertex parts and before any remainder, which gives the order position,
  // parts, count, leftover.
  if (textures) Append(out, "TEX" + std::to_string(textures));
  return Finished(out, unnamed);
}

std::string UsageNames(std::uint32_t usage) { return Bits(kUsages, usage); }
std::string LockNames(std::uint32_t flags) { return Bits(kLocks, flags); }
std::string ClearNames(std::uint32_t flags) { return Bits(kClears, flags); }
std::string CreateFlagNames(std::uint32_t behaviorFlags) { return Bits(kCreateFlags, behaviorFlags); }

// Each wrapper fixes the array size and the name and value functions for its kind of state.
std::vector<std::string> RenderStates(const std::array<std::uint32_t, kRenderStateCount>& values,
                                      std::initializer_list<D3DRENDERSTATETYPE> states) {
  return StateLines(values, states, &RenderStateName, &RenderStateValue);
}

std::vector<std::string> SamplerStates(const std::array<std::uint32_t, kSamplerStateCount>& values,
                                       std::initializer_list<D3DSAMPLERSTATETYPE> states) {
  return StateLines(values, states, &SamplerStateName, &SamplerStateValue);
}

std::vector<std::string> TextureStageStates(const std::array<std::uint32_t, kTextureStageStateCount>& values,
                                            std::initializer_list<D3DTEXTURESTAGESTATETYPE> states) {
  return StateLines(values, states, &TextureStageStateName, &TextureStageStateValue);
}

}  // namespace recording
