// The light registry and the default directional light.
#include "render/light.h"

#include <cstring>

#include "platform/gfx/d3dx_math.h"
#include "render/device/renderer_dx9.h"

namespace {

// A slot's position is both the light's index and its device light index.
struct LightRegistry {
  Light* lights[Light::kRegistrySize] = {};
  // Taken at the first light creation and kept for the later ones.
  platform::gfx::Device* device = nullptr;
};

// The one registry shared by every function below; zero-initialised, so every slot starts free.
LightRegistry gLights;

// Every created light gets this record; the direction (1, -1, 1) normalises to about (0.577,
// -0.577, 0.577).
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
  // At most 15 characters are copied into a zero-filled array, so the name stays terminated even
  // when the given name is longer.
  std::strncpy(name_, name, kNameSize - 1);
}

Light* CreateDirectionalLight(const char* name) {
  if (!gLights.device) gLights.device = GetDeviceDX9();
  for (std::int32_t slot = 0; slot < Light::kRegistrySize; ++slot) {
    if (gLights.lights[slot]) continue;
    Light* light = gLights.lights[slot] = new Light(slot, name);
    // Without a device the light is still registered; nothing is set on the device.
    if (!gLights.device) return light;
    const D3DLIGHT9 record = DirectionalLightRecord();
    const auto index = static_cast<std::uint32_t>(slot);
    gLights.device->SetLight(index, &record);
    gLights.device->LightEnable(index, true);
    // Device lighting is switched on again at each creation.
    gLights.device->SetRenderState(D3DRS_LIGHTING, 1);
    return light;
  }
  // A fifth light would have no device index: it is refused.
  return nullptr;
}

Light* FindLight(const char* name) {
  for (Light* light : gLights.lights) {
    if (light && std::strcmp(light->GetName(), name) == 0) return light;
  }
  return nullptr;
}

Light* GetLightByIndex(std::int32_t slot) {
  return slot >= 0 && slot < Light::kRegistrySize ? gLights.lights[slot] : nullptr;
}

void ReleaseAllLights() {
  for (Light*& light : gLights.lights) {
    // Deleting an empty slot does nothing, so a partly filled registry is cleared the same way.
    delete light;
    light = nullptr;
  }
  gLights.device = nullptr;
}
