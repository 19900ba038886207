// A lighting material: four colours and a specular power, made current on the device or read
// back from it by the back-end form.
#pragma once
#include "render/color.h"

class Material {
 public:
  Color diffuse;
  Color ambient;
  Color specular;
  Color emissive;
  float power = 0.0f;

  Material() = default;
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;
  Material(const Color& diffuseColor, const Color& ambientColor, const Color& specularColor,
           const Color& emissiveColor, float specularPower);
  virtual ~Material() = default;

  // A new default material of the Direct3D 9 form.
  static Material* Create();

  // Makes this the device's current material.
  virtual void Set() = 0;
  // Overwrites this with the device's current material.
  virtual void Get() = 0;
};
