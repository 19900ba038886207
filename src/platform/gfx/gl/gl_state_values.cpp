// The OpenGL values of the states every pipeline shares: compare functions, blend factors, the
// alpha reference, and projections with the clip-z and pixel-centre corrections.
#include "platform/gfx/gl/gl_state_values.h"

#include <algorithm>

#include "platform/gfx/d3dx_math.h"

namespace platform::gfx {
namespace {

// The picture is moved right and down by just under half a pixel: the device's pixel centres
// lie on integer coordinates, OpenGL's on halves, and the missing 1/128 keeps edges off centres.
constexpr float kPixelShift = 63.0f / 128.0f;

GLenum BlendFactor(std::uint32_t value) {
  static constexpr GLenum kFactors[] = {GL_ZERO,      GL_ONE,           GL_SRC_COLOR,          GL_ONE_MINUS_SRC_COLOR,
                                        GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,    GL_ONE_MINUS_DST_ALPHA,
                                        GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE};
  // Device blend values 1 to 11 index the table in order; anything outside that range gives
  // GL_ONE.
  return value >= 1 && value <= 11 ? kFactors[value - 1] : GL_ONE;
}

GLenum BlendEquation(std::uint32_t value) {
  static constexpr GLenum kEquations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
  // Values 1 to 5 follow the device's blend-operation order; any other value gives GL_FUNC_ADD.
  return value >= 1 && value <= 5 ? kEquations[value - 1] : GL_FUNC_ADD;
}

}  // namespace

GLenum CompareFunction(std::uint32_t value) {
  static constexpr GLenum kFunctions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                          GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  // Index value - 1 follows the device's numbering, from NEVER to ALWAYS.
  return value >= 1 && value <= 8 ? kFunctions[value - 1] : GL_ALWAYS;
}

float AlphaReference(std::uint32_t function, std::uint32_t reference) {
  const float ref = static_cast<float>(reference & 0xFF);
  switch (function) {
    case D3DCMP_LESS:
    // Strict comparisons move the reference down and inclusive ones up. With LESS and 128, a
    // 0..255 alpha a passes a < 128 exactly when a/255 < 127.5/255.
    case D3DCMP_GREATEREQUAL: return (ref - 0.5f) / 255.0f;
    case D3DCMP_LESSEQUAL:
    case D3DCMP_GREATER: return (ref + 0.5f) / 255.0f;
    default: return ref / 255.0f;
  }
}

void ColourToFloats(D3DCOLOR color, float out[4]) {
  // For 0x80FF0000 this gives red 1, green 0, blue 0 and alpha 128/255, about 0.502.
  out[0] = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
  out[1] = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
  out[2] = static_cast<float>(color & 0xFF) / 255.0f;
  out[3] = static_cast<float>(color >> 24) / 255.0f;
}

void SendClearColour(D3DCOLOR color) {
  float rgba[4];
  ColourToFloats(color, rgba);
  glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void SetEnabled(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

GLenum PrimitiveMode(D3DPRIMITIVETYPE type) {
  switch (type) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLELIST: return GL_TRIANGLES;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    // Fans, and any value not listed, become GL_TRIANGLE_FAN.
    default: return GL_TRIANGLE_FAN;
  }
}

std::uint32_t StateGroupsOf(D3DRENDERSTATETYPE state) {
  switch (state) {
    case D3DRS_ZENABLE:
    case D3DRS_ZWRITEENABLE:
    case D3DRS_ZFUNC: return kDepthStates;
    case D3DRS_CULLMODE: return kCullStates;
    case D3DRS_FILLMODE:
    case D3DRS_SHADEMODE: return kRasterStates;
    case D3DRS_ALPHABLENDENABLE:
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
    case D3DRS_BLENDOP: return kBlendStates;
    case D3DRS_ALPHATESTENABLE:
    case D3DRS_ALPHAFUNC:
    case D3DRS_ALPHAREF: return kAlphaTestStates;
    case D3DRS_AMBIENT:
    case D3DRS_LOCALVIEWER:
    case D3DRS_NORMALIZENORMALS: return kLightModelStates;
    // Specular affects both the light model and the material, so it marks both groups.
    case D3DRS_SPECULARENABLE: return kLightModelStates | kMaterialStates;
    case D3DRS_COLORVERTEX:
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE: return kMaterialStates;
    case D3DRS_TEXTUREFACTOR: return kStageStates;
    default: return 0;
  }
}

void SendDepth(const DeviceState& state) {
  const auto& rs = state.render;
  // Any value other than D3DZB_FALSE turns the test on.
  SetEnabled(GL_DEPTH_TEST, rs[D3DRS_ZENABLE] != D3DZB_FALSE);
  glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
  glDepthFunc(CompareFunction(rs[D3DRS_ZFUNC]));
}

void SendCull(const DeviceState& state, bool flipped) {
  const auto& rs = state.render;
  SetEnabled(GL_CULL_FACE, rs[D3DRS_CULLMODE] != D3DCULL_NONE);
  // Mirroring in y reverses the on-screen winding, so flipped targets call counter-clockwise faces
  // front.
  glFrontFace(flipped ? GL_CCW : GL_CW);
  // Front faces are clockwise, so culling clockwise faces culls GL_FRONT; any other mode with
  // culling on culls GL_BACK.
  glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK);
}

void SendBlend(const DeviceState& state) {
  const auto& rs = state.render;
  SetEnabled(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != 0);
  glBlendFunc(BlendFactor(rs[D3DRS_SRCBLEND]), BlendFactor(rs[D3DRS_DESTBLEND]));
  glBlendEquation(BlendEquation(rs[D3DRS_BLENDOP]));
}

D3DMATRIX WorldProjection(const D3DMATRIX& projection, const D3DVIEWPORT9& viewport, bool flipped) {
  const float s = flipped ? -1.0f : 1.0f;
  D3DMATRIX fix = IdentityMatrix();
  fix._22 = s;
  fix._33 = 2.0f;
  // In the row-vector product projection * fix, x gains w * _41, the shift as a fraction of half
  // the width. For 640 pixels that is 2 * 0.4921875 / 640, about 0.00154.
  fix._41 = 2.0f * kPixelShift / static_cast<float>(viewport.Width);
  // y is negated for flipped targets, and the shift takes y's sign with it, so the picture still
  // moves down in the device's rows.
  fix._42 = -s * 2.0f * kPixelShift / static_cast<float>(viewport.Height);
  // Column 3 becomes z' = 2z - w, which takes clip z from [0, w] to [-w, w].
  fix._43 = -1.0f;
  D3DMATRIX result;
  D3DXMatrixMultiply(&result, &projection, &fix);
  return result;
}

D3DMATRIX ScreenProjection(const D3DVIEWPORT9& viewport, bool flipped) {
  const float s = flipped ? -1.0f : 1.0f;
  const float w = static_cast<float>(viewport.Width);
  const float h = static_cast<float>(viewport.Height);
  D3DMATRIX m{};
  m._11 = 2.0f / w;
  // Pixel x maps to (x + kPixelShift - X) * 2 / w - 1, so x = X lands on the viewport's left edge,
  // -1, moved by the shift.
  m._41 = (kPixelShift - static_cast<float>(viewport.X)) * 2.0f / w - 1.0f;
  m._22 = -2.0f * s / h;
  // Likewise y = Y maps to the top, 1 minus the shift, with rows going down; s negates the whole
  // row for flipped targets.
  m._42 = s * (1.0f - (kPixelShift - static_cast<float>(viewport.Y)) * 2.0f / h);
  m._33 = 2.0f;
  // z' = 2z - 1 takes depth 0..1 to -1..1, and _44 = 1 with no other w terms keeps w as given.
  m._43 = -1.0f;
  m._44 = 1.0f;
  return m;
}

}  // namespace platform::gfx
