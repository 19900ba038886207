// The Direct3D 9 form of the material: copies its seventeen floats to and from the device's
// material record.
#pragma once
#include "render/material.h"

class MaterialDX9 : public Material {
 public:
  using Material::Material;

  void Set() override;
  void Get() override;
};
