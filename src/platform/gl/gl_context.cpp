// OpenGL contexts through SDL: the depth buffer and acceleration are asked for at creation, and a
// context is accepted only once it could be made current on the window.
#include "platform/gl/gl_context.h"

#include <atomic>

#include "platform/core/log.h"
#include "platform/gl/gl_api.h"
#include "platform/window/window_native.h"

namespace platform::gfx {

// The window is kept with the context because making it current, swapping, unbinding and reading
// the drawable size all name the window; `profile` answers CurrentGlProfile and `serial` answers
// CurrentGlContextSerial.
struct GlContext {
  SDL_Window* window;
  SDL_GLContext context;
  GlProfile profile;
  std::uint64_t serial;
};

namespace {

// Incremented before use (`++gSerials`), so the first context gets 1 and 0 stays free to mean
// "none current"; being atomic, contexts created on different threads still get distinct numbers.
std::atomic<std::uint64_t> gSerials{0};

// Which GlContext these functions last made current on this thread: set by CreateGlContext and
// MakeGlContextCurrent, cleared by DestroyGlContext and ProbeGlContext.
thread_local const GlContext* tCurrent = nullptr;

struct ProfileRequest {
  int mask;
  int major;
  int minor;
};

ProfileRequest RequestOf(GlProfile profile) {
  switch (profile) {
    case GlProfile::kCore: return {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3};
    case GlProfile::kEs: return {SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
    default: return {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1};
  }
}

// SDL reads 1 as hardware only, 0 as software only and -1 as either, the same value the creator
// restores afterwards.
int AcceleratedAttribute(GlAcceleration acceleration) {
  switch (acceleration) {
    case GlAcceleration::kRequired: return 1;
    case GlAcceleration::kSoftware: return 0;
    default: return -1;
  }
}

// SDL's GL attributes are process-wide and read when the context is created, so every attribute is
// set again on each try. A context that cannot be made current is deleted, so a failure leaves
// nothing behind, and a success is left current on the calling thread.
SDL_GLContext TryContext(SDL_Window* window, int depthBits, int accelerated, GlProfile profile) {
  const ProfileRequest request = RequestOf(profile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.mask);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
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

// Asks for the least demanding context: a 16-bit depth buffer, any acceleration and a hidden 16 x
// 16 window.
bool ProbeGlContext(GlProfile profile, std::string* error) {
  if (!EnsureVideo()) {
    *error = std::string("no window system: ") + SDL_GetError();
    return false;
  }
  SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    *error = std::string("no OpenGL window: ") + SDL_GetError();
    return false;
  }
  SDL_GLContext context = TryContext(window, 16, -1, profile);
  // The reason is read before the teardown calls below, which could replace SDL's error text.
  if (!context) *error = std::string("no ") + GlProfileName(profile) + " context: " + SDL_GetError();
  if (context) {
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    // TryContext had replaced whatever context was current here, and that one is now unbound too,
    // so nothing is current.
    tCurrent = nullptr;
  }
  SDL_DestroyWindow(window);
  return context != nullptr;
}

std::uint64_t CurrentGlContextSerial() { return tCurrent ? tCurrent->serial : 0; }

GlProfile CurrentGlProfile() { return tCurrent ? tCurrent->profile : GlProfile::kCompatibility; }

// Depth sizes are tried deepest first, and the first one that both creates and goes current wins:
// a driver without 32-bit depth ends up with 24.
GlContext* CreateGlContext(WindowHandle window, GlAcceleration acceleration, GlProfile profile) {
  static constexpr int kDepthSizes[] = {32, 24, 16};
  SDL_Window* native = NativeWindow(window);
  if (!native) return nullptr;
  SDL_GLContext context = nullptr;
  for (int depth : kDepthSizes) {
    context = TryContext(native, depth, AcceleratedAttribute(acceleration), profile);
    if (context) break;
  }
  // Later windows and contexts should not inherit this request.
  SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, -1);
  if (!context) {
    Log("gl context: no %s context: %s", GlProfileName(profile), SDL_GetError());
    return nullptr;
  }
  auto* created = new GlContext{native, context, profile, ++gSerials};
  // TryContext left the context current, so the thread record matches it.
  tCurrent = created;
  return created;
}

void DestroyGlContext(GlContext* context) {
  if (!context) return;
  // Unbinds only when this context is current on the calling thread, using the window it was
  // created on.
  if (SDL_GL_GetCurrentContext() == context->context) SDL_GL_MakeCurrent(context->window, nullptr);
  if (tCurrent == context) tCurrent = nullptr;
  SDL_GL_DeleteContext(context->context);
  delete context;
}

void MakeGlContextCurrent(GlContext* context) {
  // The SDL call is skipped when the context is already current, but tCurrent is always updated so
  // the serial and profile queries follow it.
  if (SDL_GL_GetCurrentContext() != context->context) SDL_GL_MakeCurrent(context->window, context->context);
  tCurrent = context;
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
