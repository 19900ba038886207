// The states an overlay sets, saved and restored as three small tables.
#include "platform/d3dx/overlay_state.h"

namespace platform::gfx {
namespace {

// Puts the device into an overlay drawing state for the lifetime of an OverlayState and restores
// it afterwards. Three tables pair each render state, texture stage 0 state and sampler 0 state
// with its overlay value. The constructor walks each table, reading the current value into a
// parallel saved array before writing the overlay value, then swaps in the overlay vertex format
// and the given texture. The destructor walks the same tables writing the saved values back, so
// both sides depend on the table order and on each array's size matching its count.
struct StateValue {
  std::uint32_t state;
  std::uint32_t value;
};

constexpr StateValue kRender[] = {
    {D3DRS_ALPHABLENDENABLE, 1},           {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_ALPHATESTENABLE, 1},            {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
    {D3DRS_ALPHAREF, 0},                   {D3DRS_CULLMODE, D3DCULL_NONE},
    {D3DRS_LIGHTING, 0},
};

constexpr StateValue kStage[] = {
    {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
    {D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
};

constexpr StateValue kSampler[] = {
    {D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP},
    {D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP},
    {D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
    {D3DSAMP_MINFILTER, D3DTEXF_LINEAR},
};

// The loops index both a table and its saved array with kRenderStates, kStageStates and
// kSamplerStates, so these checks stop the build when a table entry is added or removed without
// changing its count.
static_assert(sizeof kRender / sizeof kRender[0] == 9);
static_assert(sizeof kStage / sizeof kStage[0] == 6);
static_assert(sizeof kSampler / sizeof kSampler[0] == 4);

// Screen-space vertices: positions already transformed (x, y, z, rhw), a diffuse colour and one
// set of texture coordinates.
constexpr std::uint32_t kOverlayFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

}  // namespace

OverlayState::OverlayState(Device* device, Texture* texture) : device_(device) {
  device_->GetFVF(&fvf_);
  device_->GetTexture(0, &texture_);
  for (int i = 0; i < kRenderStates; ++i) {
    device_->GetRenderState(kRender[i].state, &renderValues_[i]);
    device_->SetRenderState(kRender[i].state, kRender[i].value);
  }
  for (int i = 0; i < kStageStates; ++i) {
    device_->GetTextureStageState(0, kStage[i].state, &stageValues_[i]);
    device_->SetTextureStageState(0, kStage[i].state, kStage[i].value);
  }
  for (int i = 0; i < kSamplerStates; ++i) {
    device_->GetSamplerState(0, kSampler[i].state, &samplerValues_[i]);
    device_->SetSamplerState(0, kSampler[i].state, kSampler[i].value);
  }
  device_->SetFVF(kOverlayFvf);
  device_->SetTexture(0, texture);
}

OverlayState::~OverlayState() {
  for (int i = 0; i < kRenderStates; ++i) device_->SetRenderState(kRender[i].state, renderValues_[i]);
  for (int i = 0; i < kStageStates; ++i) device_->SetTextureStageState(0, kStage[i].state, stageValues_[i]);
  for (int i = 0; i < kSamplerStates; ++i) device_->SetSamplerState(0, kSampler[i].state, samplerValues_[i]);
  device_->SetFVF(fvf_);
  // The saved texture is set back before the Release below, which balances the reference
  // GetTexture added.
  device_->SetTexture(0, texture_);
  if (texture_) texture_->Release();  // GetTexture added a reference
}

}  // namespace platform::gfx
