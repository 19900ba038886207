// What fixed-function OpenGL keeps per context and a core or ES context does not: the matrix
// stacks, the lights, the front material, the fixed-function switches, the current vertex
// attributes and the vertices of the primitive under way. One per context, made on first use.
#pragma once
#include <vector>

#include "platform/gl/gl_api.h"
#include "platform/gl/immediate/gl_matrix.h"
#include "platform/gl/immediate/immediate_program.h"
#include "platform/gl/immediate/primitive_assembly.h"

namespace platform::gfx::immediate {

inline constexpr int kLightCount = 8;
inline constexpr int kMatrixStackDepth = 32;

// glMatrixMode's three stacks.
enum MatrixStackIndex { kModelviewStack, kProjectionStack, kTextureStack, kMatrixStackCount };

struct MatrixStack {
  GlMatrix levels[kMatrixStackDepth];
  int top;
};

// Positions and spot directions are in eye space, carried there by the modelview matrix current
// when they were given.
struct LightState {
  float ambient[4];
  float diffuse[4];
  float specular[4];
  float position[4];
  float spotDirection[3];
  float spotExponent;
  float spotCutoff;
  float attenuation[3];  // constant, linear, quadratic
  bool enabled;
};

struct MaterialState {
  float ambient[4];
  float diffuse[4];
  float specular[4];
  float emission[4];
  float shininess;
};

struct ContextState {
  MatrixStack stacks[kMatrixStackCount];
  MatrixStackIndex matrixMode;
  LightState lights[kLightCount];
  MaterialState material;  // the front material: one-sided lighting uses only it
  float modelAmbient[4];
  bool lighting;
  bool texturing;
  bool colorMaterial;
  bool normalize;
  GLenum colorMaterialMode;
  float normal[3];
  float texcoord[4];
  float color[4];
  bool collecting;  // between glBegin and glEnd
  GLenum primitive;
  std::vector<ImmediateVertex> vertices;
  std::vector<ImmediateVertex> assembled;
  ImmediateProgram program;
};

// OpenGL's initial state, keeping the vertex storage and the program.
void ResetContextState(ContextState* state);
GlMatrix& CurrentMatrix(ContextState* state);

// The state of the context current on this thread, which must be a core or ES one; made with
// OpenGL's initial values and its program the first time the context is seen here.
ContextState& CurrentContextState();

}  // namespace platform::gfx::immediate
