// The fixed-function OpenGL form of the device's lighting, material, texture stage, raster and
// alpha-test states, and its client vertex arrays: what the fixed-function pipeline and the
// plain-OpenGL reference drawer send.
#include "platform/gfx/gl/fixed/gl_fixed_values.h"

#include <algorithm>

namespace platform::gfx {
namespace {

// Sends one light; the modelview must hold the view matrix.
void SendLight(GLenum id, const D3DLIGHT9& light) {
  // Each colour is passed as the address of its r member, so OpenGL reads r, g, b and a from
  // consecutive floats.
  glLightfv(id, GL_DIFFUSE, &light.Diffuse.r);
  glLightfv(id, GL_AMBIENT, &light.Ambient.r);
  glLightfv(id, GL_SPECULAR, &light.Specular.r);
  const D3DVECTOR& p = light.Position;
  const D3DVECTOR& d = light.Direction;
  if (light.Type == D3DLIGHT_DIRECTIONAL) {
    // The device's direction points from the light into the scene; OpenGL wants the way to it.
    const float towards[4] = {-d.x, -d.y, -d.z, 0.0f};
    glLightfv(id, GL_POSITION, towards);
    // A light number may have held a point or spot light before, so the cone and attenuation it
    // set are put back to OpenGL's defaults.
    glLightf(id, GL_SPOT_CUTOFF, 180.0f);
    glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
    glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
    glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
    return;
  }
  // w = 1 makes the light positional; OpenGL moves this position into eye space with the view
  // matrix that SendLights loaded.
  const float position[4] = {p.x, p.y, p.z, 1.0f};
  glLightfv(id, GL_POSITION, position);
  glLightf(id, GL_CONSTANT_ATTENUATION, light.Attenuation0);
  glLightf(id, GL_LINEAR_ATTENUATION, light.Attenuation1);
  glLightf(id, GL_QUADRATIC_ATTENUATION, light.Attenuation2);
  // A cutoff of 180 turns off the cone, giving a plain point light.
  if (light.Type != D3DLIGHT_SPOT) {
    glLightf(id, GL_SPOT_CUTOFF, 180.0f);
    return;
  }
  const float direction[3] = {d.x, d.y, d.z};
  glLightfv(id, GL_SPOT_DIRECTION, direction);
  // Phi is the full cone in radians, and multiplying by 90/pi yields half of it in degrees: Phi =
  // pi/2 gives 45. OpenGL accepts 0 to 90 (or 180), hence the clamp.
  glLightf(id, GL_SPOT_CUTOFF, std::clamp(light.Phi * 28.647890f, 0.0f, 90.0f));  // half the cone, degrees
  glLightf(id, GL_SPOT_EXPONENT, std::clamp(light.Falloff, 0.0f, 128.0f));
}

// One combine function with its result scale, for either the colour or the alpha half of a stage.
struct CombineOp {
  GLint function;
  float scale;
  bool secondArgFirst;  // SELECTARG2 reads only its second argument
};

// Any operation not listed, MODULATE included, becomes modulate at scale 1. MODULATE2X and
// MODULATE4X keep modulate and move the factor into the scale, since OpenGL allows only the scales
// 1, 2 and 4.
CombineOp CombineOf(std::uint32_t op) {
  switch (op) {
    case D3DTOP_SELECTARG1: return {GL_REPLACE, 1.0f, false};
    case D3DTOP_SELECTARG2: return {GL_REPLACE, 1.0f, true};
    case D3DTOP_MODULATE2X: return {GL_MODULATE, 2.0f, false};
    case D3DTOP_MODULATE4X: return {GL_MODULATE, 4.0f, false};
    case D3DTOP_ADD: return {GL_ADD, 1.0f, false};
    case D3DTOP_ADDSIGNED: return {GL_ADD_SIGNED, 1.0f, false};
    case D3DTOP_SUBTRACT: return {GL_SUBTRACT, 1.0f, false};
    default: return {GL_MODULATE, 1.0f, false};
  }
}

// Only the selector bits are compared, so the complement and alpha-replicate flags do not change
// the source. TFACTOR reads the environment colour that SendStageCombine sends.
GLint CombineSource(std::uint32_t argument) {
  switch (argument & D3DTA_SELECTMASK) {
    case D3DTA_TEXTURE: return GL_TEXTURE;
    case D3DTA_TFACTOR: return GL_CONSTANT;
    default: return GL_PRIMARY_COLOR;  // diffuse, and the current colour at stage 0
  }
}

// The alpha half always reads alpha operands. On the colour half, alpha-replicate switches to the
// source alpha, and complement picks the one-minus form of either.
GLint CombineOperand(std::uint32_t argument, bool alpha) {
  const bool complement = argument & D3DTA_COMPLEMENT;
  if (alpha || (argument & D3DTA_ALPHAREPLICATE)) return complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
  return complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

// GL_REPLACE reads only source 0, so for SELECTARG2 the second argument is put there. Source 1
// always gets arg2, and the scale is sent each time so a 2x or 4x does not stay from an earlier
// operation.
void SetCombine(bool alpha, std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2) {
  const CombineOp c = CombineOf(op);
  const std::uint32_t first = c.secondArgFirst ? arg2 : arg1;
  glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB, c.function);
  glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB, CombineSource(first));
  glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB, CombineOperand(first, alpha));
  glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB, CombineSource(arg2));
  glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB, CombineOperand(arg2, alpha));
  glTexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, c.scale);
}

void ClientArray(GLenum array, bool on) {
  if (on) {
    glEnableClientState(array);
  } else {
    glDisableClientState(array);
  }
}

// base plus offset becomes a pointer: a byte offset when an array buffer is bound, an address in
// memory when none is.
const void* At(std::uintptr_t base, int offset) { return reinterpret_cast<const void*>(base + offset); }

}  // namespace

// The device numbers fill modes point 1, wireframe 2 and solid 3, so fill - 1 indexes kFill
// (wireframe gives GL_LINE); any other value draws solid.
void SendRaster(const DeviceState& state) {
  static constexpr GLenum kFill[] = {GL_POINT, GL_LINE, GL_FILL};
  const std::uint32_t fill = state.render[D3DRS_FILLMODE];
  glPolygonMode(GL_FRONT_AND_BACK, fill >= 1 && fill <= 3 ? kFill[fill - 1] : GL_FILL);
  glShadeModel(state.render[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
}

// The function and reference are sent even while the test is disabled, so the whole group holds in
// OpenGL once sent.
void SendAlphaTest(const DeviceState& state) {
  const auto& rs = state.render;
  SetEnabled(GL_ALPHA_TEST, rs[D3DRS_ALPHATESTENABLE] != 0);
  glAlphaFunc(CompareFunction(rs[D3DRS_ALPHAFUNC]), AlphaReference(rs[D3DRS_ALPHAFUNC], rs[D3DRS_ALPHAREF]));
}

void SendLightModel(const DeviceState& state) {
  const auto& rs = state.render;
  float ambient[4];
  ColourToFloats(rs[D3DRS_AMBIENT], ambient);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[D3DRS_LOCALVIEWER] ? GL_TRUE : GL_FALSE);
  // The specular render state also picks separate specular colour, so specular light is added
  // after texturing.
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, rs[D3DRS_SPECULARENABLE] ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
  SetEnabled(GL_NORMALIZE, rs[D3DRS_NORMALIZENORMALS] != 0);
}

// OpenGL can track only one material colour, or the ambient-and-diffuse pair. Here diffuse and
// ambient come first and emissive only when neither follows the vertex, and specular is never
// tracked. For example, diffuse from COLOR1 and ambient from the material give GL_DIFFUSE.
GLenum ColourTracking(const DeviceState& state, bool vertexDiffuse) {
  const auto& rs = state.render;
  if (!rs[D3DRS_COLORVERTEX] || !vertexDiffuse) return 0;
  const bool diffuse = rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
  const bool ambient = rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
  if (diffuse && ambient) return GL_AMBIENT_AND_DIFFUSE;
  if (diffuse) return GL_DIFFUSE;
  if (ambient) return GL_AMBIENT;
  if (rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1) return GL_EMISSION;
  return 0;
}

void SendMaterial(const DeviceState& state) {
  const D3DMATERIAL9& m = state.material;
  static constexpr float kBlack[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m.Diffuse.r);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m.Ambient.r);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m.Emissive.r);
  // OpenGL always adds specular light; the device only when asked to.
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, state.render[D3DRS_SPECULARENABLE] ? &m.Specular.r : kBlack);
  // OpenGL accepts shininess only from 0 to 128, so larger powers are cut to 128.
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.Power, 0.0f, 128.0f));
}

void SendLights(const DeviceState& state) {
  // OpenGL keeps light positions in eye space as of the moment they are sent.
  glLoadMatrixf(&state.view.m[0][0]);
  // Disabled slots are switched off as well, so a light enabled by an earlier send does not stay
  // on.
  for (std::uint32_t i = 0; i < DeviceState::kLights; ++i) {
    const GLenum id = GL_LIGHT0 + i;
    SetEnabled(id, state.lightEnabled[i]);
    if (state.lightEnabled[i]) SendLight(id, state.lights[i]);
  }
}

void SendStageCombine(const DeviceState& state) {
  const auto& stage = state.stage[0];
  // Combine mode is set each time so that every later texture-environment value takes effect.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  SetCombine(false, stage[D3DTSS_COLOROP], stage[D3DTSS_COLORARG1], stage[D3DTSS_COLORARG2]);
  // A disabled alpha operation at stage 0 keeps the diffuse alpha.
  const bool alphaOff = stage[D3DTSS_ALPHAOP] == D3DTOP_DISABLE;
  SetCombine(true, alphaOff ? D3DTOP_SELECTARG1 : stage[D3DTSS_ALPHAOP], alphaOff ? D3DTA_DIFFUSE : stage[D3DTSS_ALPHAARG1],
             stage[D3DTSS_ALPHAARG2]);
  // The texture factor goes into the environment colour, which the GL_CONSTANT source reads.
  float factor[4];
  ColourToFloats(state.render[D3DRS_TEXTUREFACTOR], factor);
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
}

void SendVertexArrays(const FvfLayout& layout, std::uintptr_t base, std::uint32_t stride) {
  const auto step = static_cast<GLsizei>(stride);
  // Pre-transformed positions are drawn from x, y, z; rhw only matters for perspective texturing.
  glVertexPointer(layout.pretransformed ? 3 : layout.positionSize, GL_FLOAT, step, At(base, 0));
  ClientArray(GL_NORMAL_ARRAY, layout.normalOffset >= 0);
  if (layout.normalOffset >= 0) glNormalPointer(GL_FLOAT, step, At(base, layout.normalOffset));
  ClientArray(GL_COLOR_ARRAY, layout.diffuseOffset >= 0);
  // Size GL_BGRA reads each 32-bit device colour as blue, green, red and alpha bytes in memory
  // order.
  if (layout.diffuseOffset >= 0) glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, step, At(base, layout.diffuseOffset));
  // Only the first coordinate set is fed, to the client texture unit 0 that Init selects.
  ClientArray(GL_TEXTURE_COORD_ARRAY, layout.texCoordCount > 0);
  if (layout.texCoordCount > 0) {
    glTexCoordPointer(layout.texCoordSize[0], GL_FLOAT, step, At(base, layout.texCoordOffset[0]));
  }
}

}  // namespace platform::gfx
