// Building program keys from the device state, and refusing the states no program draws.
#include "platform/gfx/gl/shader/gl_shader_key.h"

namespace platform::gfx {
namespace {

// Lists exactly the stage operations that Operation in the shader writer turns into GLSL; any
// other operation refuses the draw. D3DTOP_DISABLE passes here: MakeShaderKey skips the stage when
// the colour operation is disabled, and MakeStageKey turns a disabled alpha operation into
// SELECTARG1 of diffuse.
bool SupportedOperation(std::uint32_t op) {
  switch (op) {
    case D3DTOP_DISABLE:
    case D3DTOP_SELECTARG1:
    case D3DTOP_SELECTARG2:
    case D3DTOP_MODULATE:
    case D3DTOP_MODULATE2X:
    case D3DTOP_MODULATE4X:
    case D3DTOP_ADD:
    case D3DTOP_ADDSIGNED:
    case D3DTOP_SUBTRACT: return true;
    default: return false;
  }
}

// An argument may carry only its select bits and the complement and alpha-replicate modifiers. Its
// selection may be at most D3DTA_TFACTOR, so diffuse, current, texture and factor pass and higher
// selections such as D3DTA_SPECULAR are refused. Every accepted value fits the key's byte.
bool SupportedArgument(std::uint32_t argument) {
  if (argument & ~(D3DTA_SELECTMASK | D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE)) return false;
  return (argument & D3DTA_SELECTMASK) <= D3DTA_TFACTOR;
}

// Where a material colour comes from: a vertex colour the vertices have, or the material.
std::uint8_t ColourSource(const DeviceState& state, D3DRENDERSTATETYPE which, const FvfLayout& layout) {
  // With vertex colour off, every source is the material. A source naming a colour the layout
  // lacks also falls back to the material, so the generated shader never reads a missing input.
  // For example, D3DMCS_COLOR2 with no specular offset resolves to D3DMCS_MATERIAL.
  if (!state.render[D3DRS_COLORVERTEX]) return D3DMCS_MATERIAL;
  const std::uint32_t source = state.render[which];
  if (source == D3DMCS_COLOR1 && layout.diffuseOffset >= 0) return D3DMCS_COLOR1;
  if (source == D3DMCS_COLOR2 && layout.specularOffset >= 0) return D3DMCS_COLOR2;
  return D3DMCS_MATERIAL;
}

// Records the type of each enabled light. Disabled lights keep the 0 left by MakeShaderKey's
// reset, which is how the shader writer knows to skip them. An unknown type returns a refusal, and
// the caller then discards the half-filled key.
const char* MakeLightingKey(const DeviceState& state, const FvfLayout& layout, GlShaderKey* key) {
  const auto& rs = state.render;
  key->lighting = 1;
  for (std::uint32_t i = 0; i < DeviceState::kLights; ++i) {
    if (!state.lightEnabled[i]) continue;
    const D3DLIGHTTYPE type = state.lights[i].Type;
    if (type != D3DLIGHT_POINT && type != D3DLIGHT_SPOT && type != D3DLIGHT_DIRECTIONAL) return "unknown light type";
    key->lightTypes[i] = static_cast<std::uint8_t>(type);
  }
  key->diffuseSource = ColourSource(state, D3DRS_DIFFUSEMATERIALSOURCE, layout);
  key->ambientSource = ColourSource(state, D3DRS_AMBIENTMATERIALSOURCE, layout);
  key->specularSource = ColourSource(state, D3DRS_SPECULARMATERIALSOURCE, layout);
  key->emissiveSource = ColourSource(state, D3DRS_EMISSIVEMATERIALSOURCE, layout);
  key->localViewer = rs[D3DRS_LOCALVIEWER] ? 1 : 0;
  key->normalize = rs[D3DRS_NORMALIZENORMALS] ? 1 : 0;
  return nullptr;
}

// Checks both operations and all four arguments before writing anything to the key, so an
// unsupported stage never leaves stage fields set. The casts cannot truncate because the checks
// bound every value.
const char* MakeStageKey(const DeviceState& state, GlShaderKey* key) {
  const auto& stage = state.stage[0];
  if (!SupportedOperation(stage[D3DTSS_COLOROP]) || !SupportedOperation(stage[D3DTSS_ALPHAOP])) {
    return "texture operation not supported";
  }
  for (D3DTEXTURESTAGESTATETYPE arg : {D3DTSS_COLORARG1, D3DTSS_COLORARG2, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2}) {
    if (!SupportedArgument(stage[arg])) return "texture argument not supported";
  }
  key->texturing = 1;
  key->colorOp = static_cast<std::uint8_t>(stage[D3DTSS_COLOROP]);
  key->colorArg1 = static_cast<std::uint8_t>(stage[D3DTSS_COLORARG1]);
  key->colorArg2 = static_cast<std::uint8_t>(stage[D3DTSS_COLORARG2]);
  // A disabled alpha operation at stage 0 keeps the diffuse alpha.
  const bool alphaOff = stage[D3DTSS_ALPHAOP] == D3DTOP_DISABLE;
  key->alphaOp = static_cast<std::uint8_t>(alphaOff ? D3DTOP_SELECTARG1 : stage[D3DTSS_ALPHAOP]);
  key->alphaArg1 = static_cast<std::uint8_t>(alphaOff ? D3DTA_DIFFUSE : stage[D3DTSS_ALPHAARG1]);
  key->alphaArg2 = static_cast<std::uint8_t>(stage[D3DTSS_ALPHAARG2]);
  return nullptr;
}

// States the device keeps but no program draws: refused rather than drawn without them.
const char* UnsupportedState(const DeviceState& state, bool es) {
  // The checks run in order and the first one that fails gives the reason.
  const auto& rs = state.render;
  if (rs[D3DRS_FOGENABLE]) return "fog is not supported";
  // The shader writer reads only the first coordinate set, untransformed, and lights only stage 0.
  if (state.stage[0][D3DTSS_TEXCOORDINDEX] != 0) return "texture coordinate index other than 0";
  if (state.stage[0][D3DTSS_TEXTURETRANSFORMFLAGS] != 0) return "texture coordinate transforms are not supported";
  if (state.stage[1][D3DTSS_COLOROP] != D3DTOP_DISABLE) return "only texture stage 0 draws";
  // ES draws other fills as lines or points, each taking its own last vertex's colour.
  if (es && rs[D3DRS_FILLMODE] != D3DFILL_SOLID && rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT) {
    return "flat shading with point or wireframe fill is not supported on OpenGL ES";
  }
  return nullptr;
}

}  // namespace

// Compares only the select bits, so a factor argument with the complement or replicate modifier
// still counts. The fragment writer uses this to decide whether to declare uTextureFactor, and
// SendUniforms uses it to decide whether to send it, so the two stay consistent.
bool GlShaderKey::UsesTextureFactor() const {
  if (!texturing) return false;
  for (std::uint8_t arg : {colorArg1, colorArg2, alphaArg1, alphaArg2}) {
    if ((arg & D3DTA_SELECTMASK) == D3DTA_TFACTOR) return true;
  }
  return false;
}

// The key is reset first, so any field the state does not set stays zero. Equal states then give
// equal keys, because operator== compares every field.
const char* MakeShaderKey(const DeviceState& state, const FvfLayout& layout, bool texturing, bool es, GlShaderKey* key) {
  *key = GlShaderKey{};
  if (const char* refusal = UnsupportedState(state, es)) return refusal;
  const auto& rs = state.render;
  key->pretransformed = layout.pretransformed ? 1 : 0;
  key->normal = layout.normalOffset >= 0 ? 1 : 0;
  key->diffuse = layout.diffuseOffset >= 0 ? 1 : 0;
  key->specular = layout.specularOffset >= 0 ? 1 : 0;
  // Only the first coordinate set reaches the shader; a layout without coordinates gives 0.
  key->texCoordSize = layout.texCoordCount > 0 ? static_cast<std::uint8_t>(layout.texCoordSize[0]) : 0;
  key->specularOn = rs[D3DRS_SPECULARENABLE] ? 1 : 0;
  key->flat = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? 1 : 0;
  // ALWAYS leaves alphaTest at 0, so the program has no discard. The range check keeps the value
  // nonzero whenever it is set, because D3DCMP_NEVER is 1. D3DCMP_ALWAYS is 8.
  if (rs[D3DRS_ALPHATESTENABLE] && rs[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS) {
    if (rs[D3DRS_ALPHAFUNC] < D3DCMP_NEVER || rs[D3DRS_ALPHAFUNC] > D3DCMP_ALWAYS) return "unknown alpha test function";
    key->alphaTest = static_cast<std::uint8_t>(rs[D3DRS_ALPHAFUNC]);
  }
  // Pre-transformed vertices are never lit, whatever D3DRS_LIGHTING says.
  if (rs[D3DRS_LIGHTING] && !layout.pretransformed) {
    if (const char* refusal = MakeLightingKey(state, layout, key)) return refusal;
  }
  // The stage is keyed only when a texture is bound and its colour operation is enabled. Otherwise
  // texturing stays 0 and the fragment writes vPrimary unchanged. A refusal from the stage check
  // is returned as this function's result.
  if (texturing && state.stage[0][D3DTSS_COLOROP] != D3DTOP_DISABLE) return MakeStageKey(state, key);
  return nullptr;
}

// Each light type is written as one digit, '0' plus the type. For example, a point light at slot 0
// and a directional light at slot 1 make the lit part begin "13".
std::string DescribeShaderKey(const GlShaderKey& key) {
  std::string text = key.pretransformed ? "xyzrhw" : "xyz";
  if (key.normal) text += "+normal";
  if (key.diffuse) text += "+diffuse";
  if (key.specular) text += "+specular";
  if (key.texCoordSize) text += "+tex" + std::to_string(key.texCoordSize);
  if (key.lighting) {
    text += " lit(";
    for (std::uint8_t type : key.lightTypes) text += static_cast<char>('0' + type);
    text += " sources " + std::to_string(key.diffuseSource) + std::to_string(key.ambientSource) +
            std::to_string(key.specularSource) + std::to_string(key.emissiveSource);
    if (key.localViewer) text += " local";
    if (key.normalize) text += " normalize";
    text += ")";
  }
  if (key.specularOn) text += " specular";
  if (key.texturing) {
    text += " stage(colour " + std::to_string(key.colorOp) + " " + std::to_string(key.colorArg1) + " " +
            std::to_string(key.colorArg2) + ", alpha " + std::to_string(key.alphaOp) + " " +
            std::to_string(key.alphaArg1) + " " + std::to_string(key.alphaArg2) + ")";
  }
  if (key.alphaTest) text += " alphatest " + std::to_string(key.alphaTest);
  if (key.flat) text += " flat";
  return text;
}

}  // namespace platform::gfx
