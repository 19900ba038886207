// Material records in and out of the device.
#include "render/device/material_dx9.h"

#include "platform/gfx/device.h"
#include "render/device/renderer_dx9.h"

namespace {

// D3DCOLORVALUE and Color both order their channels r, g, b, a, so each field maps straight
// across.
D3DCOLORVALUE ToDevice(const Color& c) { return {c.r, c.g, c.b, c.a}; }

Color FromDevice(const D3DCOLORVALUE& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void MaterialDX9::Set() {
  platform::gfx::Device* device = GetDeviceDX9();
  if (!device) return;  // no device was created: nothing to draw with
  // The braces follow D3DMATERIAL9's member order (Diffuse, Ambient, Specular, Emissive, Power);
  // reordering the arguments would swap colours.
  const D3DMATERIAL9 record{ToDevice(diffuse), ToDevice(ambient), ToDevice(specular), ToDevice(emissive), power};
  device->SetMaterial(&record);
}

void MaterialDX9::Get() {
  platform::gfx::Device* device = GetDeviceDX9();
  // Without a device the members keep their current values.
  if (!device) return;
  D3DMATERIAL9 record{};
  device->GetMaterial(&record);
  diffuse = FromDevice(record.Diffuse);
  ambient = FromDevice(record.Ambient);
  specular = FromDevice(record.Specular);
  emissive = FromDevice(record.Emissive);
  power = record.Power;
}
