// The page's canvas as an OpenGL ES 3.0 context: WebGL2. The browser presents the canvas when
// the frame callback returns, so a swap has nothing to do, and the picture is kept after it so
// that it can be read back like the desktop's presented picture.
#include <emscripten/html5.h>

#include "platform/core/log.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_context.h"

namespace platform::gfx {

// The serial comes from gSerials, which is incremented before use, so the first context gets 1 and
// CurrentGlContextSerial's 0 can mean that none is current.
struct GlContext {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle;
  std::uint64_t serial;
};

namespace {

constexpr const char* kCanvas = "#canvas";
std::uint64_t gSerials = 0;
// The context last made current through CreateGlContext or MakeGlContextCurrent; DestroyGlContext
// clears it when it destroys that one.
const GlContext* gCurrent = nullptr;

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreateWebGl2() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.depth = true;
  attributes.stencil = false;
  attributes.antialias = false;
  attributes.alpha = false;
  attributes.premultipliedAlpha = false;
  // Keeps the canvas's picture after the browser presents it, so it can still be read back after
  // the frame.
  attributes.preserveDrawingBuffer = true;
  return emscripten_webgl_create_context(kCanvas, &attributes);
}

}  // namespace

bool ProbeGlContext(GlProfile profile, std::string* error) {
  // Any profile other than kEs is refused, with an error naming the requested profile.
  if (profile != GlProfile::kEs) {
    *error = std::string("the browser has no ") + GlProfileName(profile) + " context, only WebGL2 (OpenGL ES 3.0)";
    return false;
  }
  // Probes on a throwaway canvas rather than the game's, and treats an exception from getContext
  // as no WebGL2.
  const bool available = EM_ASM_INT({
    try {
      return document.createElement('canvas').getContext('webgl2') ? 1 : 0;
    } catch (e) {
      return 0;
    }
  });
  if (!available) *error = "this browser offers no WebGL2";
  return available;
}

std::uint64_t CurrentGlContextSerial() { return gCurrent ? gCurrent->serial : 0; }

GlProfile CurrentGlProfile() { return GlProfile::kEs; }

GlContext* CreateGlContext(WindowHandle window, GlAcceleration, GlProfile profile) {
  if (!window || profile != GlProfile::kEs) return nullptr;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = CreateWebGl2();
  // Emscripten reports failure as a handle of zero or below; that value is logged as the reason.
  if (handle <= 0) {
    Log("gl context: no WebGL2 context (%d)", static_cast<int>(handle));
    return nullptr;
  }
  emscripten_webgl_make_context_current(handle);
  auto* created = new GlContext{handle, ++gSerials};
  gCurrent = created;
  return created;
}

void DestroyGlContext(GlContext* context) {
  if (!context) return;
  if (gCurrent == context) gCurrent = nullptr;
  emscripten_webgl_destroy_context(context->handle);
  delete context;
}

void MakeGlContextCurrent(GlContext* context) {
  // Skips the call when the handle is already current, but gCurrent is set either way.
  if (emscripten_webgl_get_current_context() != context->handle) emscripten_webgl_make_context_current(context->handle);
  gCurrent = context;
}

// The browser presents the canvas when the frame callback returns, and the animation frames set
// the pace, so neither swap nor swap interval has anything to do.
void SwapGlContext(GlContext*) {}

void SetGlSwapInterval(GlContext*, int) {}

void GlDrawableSize(GlContext* context, int* width, int* height) {
  emscripten_webgl_get_drawing_buffer_size(context->handle, width, height);
}

void FinishGlWork() { glFinish(); }

}  // namespace platform::gfx
