// The one program a core or ES context draws glBegin's primitives with: fixed-function OpenGL's
// per-vertex lighting and GL_MODULATE texturing in GLSL, with its vertex array and stream buffer.
#pragma once
#include "platform/gl/gl_api.h"

namespace platform::gfx::immediate {

enum ImmediateUniform {
  kUniformModelview,
  kUniformProjection,
  kUniformNormalMatrix,
  kUniformTextureMatrix,
  kUniformLighting,
  kUniformNormalize,
  kUniformLightOn,
  kUniformLightAmbient,
  kUniformLightDiffuse,
  kUniformLightSpecular,
  kUniformLightPosition,
  kUniformSpotDirection,
  kUniformSpotExponent,
  kUniformSpotCosCutoff,
  kUniformAttenuation,
  kUniformMaterialAmbient,
  kUniformMaterialDiffuse,
  kUniformMaterialSpecular,
  kUniformMaterialEmission,
  kUniformShininess,
  kUniformModelAmbient,
  kUniformColorMaterial,
  kUniformTexturing,
  kUniformTexture,
  kUniformCount,
};

// Vertex attribute locations, fixed in the shader.
enum ImmediateAttribute { kAttributePosition, kAttributeNormal, kAttributeTexcoord, kAttributeColor };

// Bits of the colour-material uniform: the material parts the vertex colour stands in for.
enum ColorMaterialPart : int {
  kTrackAmbient = 1,
  kTrackDiffuse = 2,
  kTrackSpecular = 4,
  kTrackEmission = 8,
};

struct ImmediateProgram {
  GLuint program;
  GLuint vertexArray;
  GLuint buffer;
  GLint uniforms[kUniformCount];
};

// Compiles the program for the current context (GLSL ES 3.00 when `es`, else GLSL 3.30 core)
// and makes its vertex array and buffer. False, with the compiler's words logged, when it fails.
bool CreateImmediateProgram(bool es, ImmediateProgram* out);

}  // namespace platform::gfx::immediate
