// OpenGL contexts through SDL: the depth buffer and acceleration are asked for at creation, and a
// context is accepted only once it could be made current on the window.
#include "platform/gfx/gl/gl_context.h"

#include "platform/gfx/gl/gl_api.h"
#include "platform/core/log.h"
#include "platform/window/window_native.h"

namespace platform::gfx {

// Keeps the window next to its context, because SDL makes a context current and swaps buffers
// through the window.
struct GlContext {
  SDL_Window* window;
  SDL_GLContext context;
};

namespace {

// kRequired gives 1 and kSoftware 0; kAny, like any other value, gives -1, which leaves the choice
// to the system.
int AcceleratedAttribute(GlAcceleration acceleration) {
  switch (acceleration) {
    case GlAcceleration::kRequired: return 1;
    case GlAcceleration::kSoftware: return 0;
    default: return -1;
  }
}

// SDL reads these attributes when it makes the context, so they are set first. A context that
// cannot be made current is deleted and null returned, so no context is left over from a failed
// try.
SDL_GLContext TryContext(SDL_Window* window, int depthBits, int accelerated) {
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
  SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, accelerated);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return nullptr;
  if (SDL_GL_MakeCurrent(window, context) != 0) {
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  return context;
}

}  // namespace

GlContext* CreateGlContext(WindowHandle window, GlAcceleration acceleration) {
  static constexpr int kDepthSizes[] = {32, 24, 16};
  SDL_Window* native = NativeWindow(window);
  if (!native) return nullptr;
  SDL_GLContext context = nullptr;
  // The deepest depth is tried first and the first success wins: when 32 bits fails and 24
  // succeeds, the context has a 24-bit depth buffer.
  for (int depth : kDepthSizes) {
    context = TryContext(native, depth, AcceleratedAttribute(acceleration));
    if (context) break;
  }
  // Later windows and contexts should not inherit this request.
  SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, -1);
  if (!context) {
    Log("gl context: %s", SDL_GetError());
    return nullptr;
  }
  return new GlContext{native, context};
}

void DestroyGlContext(GlContext* context) {
  if (!context) return;
  // Unbound first when it is current, so the thread is not left with a deleted context current.
  if (SDL_GL_GetCurrentContext() == context->context) SDL_GL_MakeCurrent(context->window, nullptr);
  SDL_GL_DeleteContext(context->context);
  delete context;
}

void MakeGlContextCurrent(GlContext* context) {
  if (SDL_GL_GetCurrentContext() != context->context) SDL_GL_MakeCurrent(context->window, context->context);
}

void SwapGlContext(GlContext* context) { SDL_GL_SwapWindow(context->window); }

// The swap interval applies to the current context, so this one is made current first.
void SetGlSwapInterval(GlContext* context, int interval) {
  MakeGlContextCurrent(context);
  SDL_GL_SetSwapInterval(interval);
}

void GlDrawableSize(GlContext* context, int* width, int* height) {
  SDL_GL_GetDrawableSize(context->window, width, height);
}

void FinishGlWork() { glFinish(); }

}  // namespace platform::gfx
