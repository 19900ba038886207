// The per-context states, in a small table keyed by the context current on the thread.
#include "platform/gl/immediate/immediate_state.h"

#include <cstdint>

#include "platform/gl/gl_context.h"

namespace platform::gfx::immediate {

namespace {

// Contexts alive at once in one process: a renderer's, a few tests' or tools'. The least
// recently used entry makes way for a new context: its context is gone or idle, and if it comes
// back it starts again from OpenGL's initial state.
constexpr int kContextSlots = 8;

struct Slot {
  std::uint64_t context;  // the context's serial
  std::uint64_t lastUse;
  ContextState state;
};

Slot gSlots[kContextSlots];
std::uint64_t gUses = 0;

void Copy4(float out[4], float a, float b, float c, float d) {
  out[0] = a;
  out[1] = b;
  out[2] = c;
  out[3] = d;
}

void ResetLight(LightState* light, bool first) {
  // Light 0 is white; the others give no diffuse or specular light until told to.
  const float bright = first ? 1.0f : 0.0f;
  Copy4(light->ambient, 0, 0, 0, 1);
  Copy4(light->diffuse, bright, bright, bright, 1);
  Copy4(light->specular, bright, bright, bright, 1);
  Copy4(light->position, 0, 0, 1, 0);
  light->spotDirection[0] = 0;
  light->spotDirection[1] = 0;
  light->spotDirection[2] = -1;
  light->spotExponent = 0;
  light->spotCutoff = 180;
  light->attenuation[0] = 1;
  light->attenuation[1] = 0;
  light->attenuation[2] = 0;
  light->enabled = false;
}

// A new entry for the current context, with its program. The slot's vertex storage stays.
ContextState& Claim(Slot* slot, std::uint64_t context) {
  slot->context = context;
  ResetContextState(&slot->state);
  CreateImmediateProgram(CurrentGlProfile() == GlProfile::kEs, &slot->state.program);
  return slot->state;
}

}  // namespace

void ResetContextState(ContextState* state) {
  for (MatrixStack& stack : state->stacks) {
    stack.top = 0;
    stack.levels[0] = IdentityMatrix();
  }
  state->matrixMode = kModelviewStack;
  for (int i = 0; i < kLightCount; ++i) ResetLight(&state->lights[i], i == 0);
  MaterialState& m = state->material;
  Copy4(m.ambient, 0.2f, 0.2f, 0.2f, 1);
  Copy4(m.diffuse, 0.8f, 0.8f, 0.8f, 1);
  Copy4(m.specular, 0, 0, 0, 1);
  Copy4(m.emission, 0, 0, 0, 1);
  m.shininess = 0;
  Copy4(state->modelAmbient, 0.2f, 0.2f, 0.2f, 1);
  state->lighting = state->texturing = state->colorMaterial = state->normalize = false;
  state->colorMaterialMode = GL_AMBIENT_AND_DIFFUSE;
  state->normal[0] = state->normal[1] = 0;
  state->normal[2] = 1;
  Copy4(state->texcoord, 0, 0, 0, 1);
  Copy4(state->color, 1, 1, 1, 1);
  state->collecting = false;
  state->primitive = GL_TRIANGLES;
  state->vertices.clear();
  state->program = {};
}

GlMatrix& CurrentMatrix(ContextState* state) {
  MatrixStack& stack = state->stacks[state->matrixMode];
  return stack.levels[stack.top];
}

ContextState& CurrentContextState() {
  const std::uint64_t context = CurrentGlContextSerial();
  Slot* oldest = &gSlots[0];
  for (Slot& slot : gSlots) {
    if (slot.lastUse < oldest->lastUse) oldest = &slot;
    if (slot.context != context || slot.lastUse == 0) continue;
    slot.lastUse = ++gUses;
    return slot.state;
  }
  oldest->lastUse = ++gUses;
  return Claim(oldest, context);
}

}  // namespace platform::gfx::immediate
