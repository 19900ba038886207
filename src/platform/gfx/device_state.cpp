// Default device state: the values a freshly created fixed-function device starts with.
#include "platform/gfx/device_state.h"

namespace platform::gfx {

D3DMATRIX IdentityMatrix() {
  // Value-initialised, so every entry off the diagonal is zero.
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

D3DLIGHT9 DefaultLight() {
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
  light.Direction = {0.0f, 0.0f, 1.0f};
  return light;
}

void DeviceState::Reset(std::uint32_t width, std::uint32_t height, bool depthBuffer) {
  // Every render state not set below stays 0, so a state whose default is not zero needs its own
  // line here.
  render.fill(0);
  // Depth testing starts on only when the target has a depth buffer.
  render[D3DRS_ZENABLE] = depthBuffer ? D3DZB_TRUE : D3DZB_FALSE;
  render[D3DRS_FILLMODE] = D3DFILL_SOLID;
  render[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  render[D3DRS_ZWRITEENABLE] = 1;
  render[D3DRS_LASTPIXEL] = 1;
  render[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  render[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  render[D3DRS_CULLMODE] = D3DCULL_CCW;
  render[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  render[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  // Opaque white, so a stage that reads the texture factor sees full colour and alpha until it is
  // set.
  render[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  render[D3DRS_CLIPPING] = 1;
  render[D3DRS_LIGHTING] = 1;
  render[D3DRS_COLORVERTEX] = 1;
  render[D3DRS_LOCALVIEWER] = 1;
  render[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
  render[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
  render[D3DRS_BLENDOP] = D3DBLENDOP_ADD;

  // Every sampler starts with wrapping addresses, point filtering and an anisotropy of 1.
  for (auto& s : sampler) {
    s.fill(0);
    s[D3DSAMP_ADDRESSU] = s[D3DSAMP_ADDRESSV] = s[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    s[D3DSAMP_MAGFILTER] = s[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    s[D3DSAMP_MAXANISOTROPY] = 1;
  }
  for (std::uint32_t i = 0; i < kStages; ++i) {
    auto& s = stage[i];
    s.fill(0);
    // Only stage 0 starts active: it multiplies the texture colour by the current colour and takes
    // alpha from the texture. Stages 1 to 7 are disabled.
    s[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    s[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // Each stage reads the texture coordinate set of its own index; for example, stage 3 reads set
    // 3.
    s[D3DTSS_TEXCOORDINDEX] = i;
  }

  world = view = projection = IdentityMatrix();
  // The viewport covers the whole target with a depth range of 0 to 1.
  viewport = {0, 0, width, height, 0.0f, 1.0f};
  material = {};
  // All eight slots hold the white directional default but start disabled.
  lights.fill(DefaultLight());
  lightEnabled.fill(false);
  fvf = 0;
}

D3DMATRIX* DeviceState::Transform(D3DTRANSFORMSTATETYPE state) {
  switch (state) {
    case D3DTS_WORLD: return &world;
    case D3DTS_VIEW: return &view;
    case D3DTS_PROJECTION: return &projection;
    // Other transform states have no slot here, so callers must check for null.
    default: return nullptr;
  }
}

}  // namespace platform::gfx
