// Sends the fixed-function state as the program's uniforms and streams the vertices through its
// buffer.
#include "platform/gl/immediate/immediate_draw.h"

#include <cmath>
#include <numbers>

namespace platform::gfx::immediate {

namespace {

// Builds the mask of material parts that follow the current colour. It is 0 while colour material
// is off, and any mode not listed, such as ambient and diffuse together, tracks both ambient and
// diffuse.
int TrackedParts(const ContextState& s) {
  if (!s.colorMaterial) return 0;
  switch (s.colorMaterialMode) {
    case GL_AMBIENT: return kTrackAmbient;
    case GL_DIFFUSE: return kTrackDiffuse;
    case GL_SPECULAR: return kTrackSpecular;
    case GL_EMISSION: return kTrackEmission;
    default: return kTrackAmbient | kTrackDiffuse;
  }
}

// Below -1 when the light is no spotlight (a cutoff of 180 degrees).
float SpotCosCutoff(float cutoffDegrees) {
  if (cutoffDegrees >= 180.0f) return -2.0f;
  // Example: a 45-degree cutoff sends about 0.707.
  return static_cast<float>(std::cos(cutoffDegrees * std::numbers::pi / 180.0));
}

// Each light field is gathered into its own array of kLightCount entries, so each field goes to
// the program in a single uniform-array call. All lights are sent, enabled or not, with their on
// flags alongside.
void SendLights(const ContextState& s, const GLint* u) {
  GLint on[kLightCount];
  float ambient[kLightCount][4], diffuse[kLightCount][4], specular[kLightCount][4], position[kLightCount][4];
  float direction[kLightCount][3], attenuation[kLightCount][3], exponent[kLightCount], cutoff[kLightCount];
  for (int i = 0; i < kLightCount; ++i) {
    const LightState& light = s.lights[i];
    on[i] = light.enabled;
    for (int c = 0; c < 4; ++c) {
      ambient[i][c] = light.ambient[c];
      diffuse[i][c] = light.diffuse[c];
      specular[i][c] = light.specular[c];
      position[i][c] = light.position[c];
    }
    for (int c = 0; c < 3; ++c) {
      direction[i][c] = light.spotDirection[c];
      attenuation[i][c] = light.attenuation[c];
    }
    exponent[i] = light.spotExponent;
    cutoff[i] = SpotCosCutoff(light.spotCutoff);
  }
  glUniform1iv(u[kUniformLightOn], kLightCount, on);
  glUniform4fv(u[kUniformLightAmbient], kLightCount, &ambient[0][0]);
  glUniform4fv(u[kUniformLightDiffuse], kLightCount, &diffuse[0][0]);
  glUniform4fv(u[kUniformLightSpecular], kLightCount, &specular[0][0]);
  glUniform4fv(u[kUniformLightPosition], kLightCount, &position[0][0]);
  glUniform3fv(u[kUniformSpotDirection], kLightCount, &direction[0][0]);
  glUniform1fv(u[kUniformSpotExponent], kLightCount, exponent);
  glUniform1fv(u[kUniformSpotCosCutoff], kLightCount, cutoff);
  glUniform3fv(u[kUniformAttenuation], kLightCount, &attenuation[0][0]);
}

// Each stack is read at its current top. The normal matrix is derived again from the modelview top
// on every draw, so it follows any matrix change made since the last one.
void SendState(const ContextState& s) {
  const GLint* u = s.program.uniforms;
  const GlMatrix& modelview = s.stacks[kModelviewStack].levels[s.stacks[kModelviewStack].top];
  float normalMatrix[9];
  NormalMatrix(modelview, normalMatrix);
  glUniformMatrix4fv(u[kUniformModelview], 1, GL_FALSE, modelview.m);
  glUniformMatrix4fv(u[kUniformProjection], 1, GL_FALSE,
                     s.stacks[kProjectionStack].levels[s.stacks[kProjectionStack].top].m);
  glUniformMatrix4fv(u[kUniformTextureMatrix], 1, GL_FALSE, s.stacks[kTextureStack].levels[s.stacks[kTextureStack].top].m);
  glUniformMatrix3fv(u[kUniformNormalMatrix], 1, GL_FALSE, normalMatrix);
  glUniform1i(u[kUniformLighting], s.lighting);
  glUniform1i(u[kUniformNormalize], s.normalize);
  SendLights(s, u);
  glUniform4fv(u[kUniformMaterialAmbient], 1, s.material.ambient);
  glUniform4fv(u[kUniformMaterialDiffuse], 1, s.material.diffuse);
  glUniform4fv(u[kUniformMaterialSpecular], 1, s.material.specular);
  glUniform4fv(u[kUniformMaterialEmission], 1, s.material.emission);
  glUniform1f(u[kUniformShininess], s.material.shininess);
  glUniform4fv(u[kUniformModelAmbient], 1, s.modelAmbient);
  glUniform1i(u[kUniformColorMaterial], TrackedParts(s));
  // Fixed-function texturing reads unit 0's texture; with none bound there is nothing to modulate.
  GLint bound = 0;
  // The binding is read at draw time, so a texture unbound after texturing was enabled turns
  // texturing off in the shader.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glUniform1i(u[kUniformTexturing], s.texturing && bound != 0);
  glUniform1i(u[kUniformTexture], 0);
}

}  // namespace

void DrawCollected(ContextState* state) {
  if (state->program.program == 0) return;  // the program could not be made: nothing draws
  // An empty or incomplete batch yields a count of 0 and returns before any GL state is touched;
  // state->assembled serves as the storage for the assembled vertices.
  const AssembledPrimitives primitives = AssemblePrimitives(state->primitive, state->vertices, &state->assembled);
  if (primitives.count == 0) return;
  glUseProgram(state->program.program);
  SendState(*state);
  // The vertex array is bound first, and the buffer bound before glBufferData because that call
  // fills whatever is bound to GL_ARRAY_BUFFER. The buffer is re-specified with stream usage for
  // every batch.
  glBindVertexArray(state->program.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, state->program.buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(primitives.count * sizeof(ImmediateVertex)),
               primitives.vertices, GL_STREAM_DRAW);
  glDrawArrays(primitives.mode, 0, static_cast<GLsizei>(primitives.count));
}

}  // namespace platform::gfx::immediate
