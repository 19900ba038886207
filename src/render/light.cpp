// The light registry and the default directional light.
#include "render/light.h"

#include <cstring>

#include "platform/gfx/d3dx_math.h"
#include "render/renderer_dx9.h"

namespace {

Light* gLights[Light::kRegistrySize] = {};
// Taken at the first light creation and kept for the later ones.
platform::gfx::Device* gDevice = nullptr;

D3DLIGHT9 DirectionalLightRecord() {
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {0.6f, 0.4f, 0.4f, 1.0f};
  light.Ambient = {0.6f, 0.4f, 0.4f, 1.0f};
  const D3DXVECTOR3 direction{1.0f, -1.0f, 1.0f};
  D3DXVec3Normalize(&light.Direction, &direction);
  return light;
}

}  // namespace

Light::Light(std::int32_t index, const char* name) : index_(index) {
  std::strncpy(name_, name, kNameSize - 1);
}

Light* CreateDirectionalLight(const char* name) {
  if (!gDevice) gDevice = GetDeviceDX9();
  for (std::int32_t slot = 0; slot < Light::kRegistrySize; ++slot) {
    if (gLights[slot]) continue;
    Light* light = gLights[slot] = new Light(slot, name);
    if (!gDevice) return light;
    const D3DLIGHT9 record = DirectionalLightRecord();
    const auto index = static_cast<std::uint32_t>(slot);
    gDevice->SetLight(index, &record);
    gDevice->LightEnable(index, true);
    gDevice->SetRenderState(D3DRS_LIGHTING, 1);
    return light;
  }
  // A fifth light would have no device index: it is refused.
  return nullptr;
}

Light* FindLight(const char* name) {
  for (Light* light : gLights) {
    if (light && std::strcmp(light->GetName(), name) == 0) return light;
  }
  return nullptr;
}

Light* GetLightByIndex(std::int32_t slot) {
  return slot >= 0 && slot < Light::kRegistrySize ? gLights[slot] : nullptr;
}

void ReleaseAllLights() {
  for (Light*& light : gLights) {
    delete light;
    light = nullptr;
  }
  gDevice = nullptr;
}
