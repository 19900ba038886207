// Material construction and its factory.
#include "render/material.h"

#include "render/device/material_dx9.h"

// Copies each colour and the power as given, with no clamping.
Material::Material(const Color& diffuseColor, const Color& ambientColor, const Color& specularColor,
                   const Color& emissiveColor, float specularPower)
    : diffuse(diffuseColor),
      ambient(ambientColor),
      specular(specularColor),
      emissive(emissiveColor),
      power(specularPower) {}

// The caller owns the new object and chooses when to delete it.
Material* Material::Create() { return new MaterialDX9(); }
