// OpenGL rendering contexts on platform windows, for the fixed-function device and the OpenGL
// renderer. No SDL or GL type shows here.
#pragma once
#include "platform/window/window.h"

namespace platform::gfx {

struct GlContext;

enum class GlAcceleration {
  kRequired,  // a hardware-accelerated context only
  kAny,       // whatever the system offers
  kSoftware,  // the software rasteriser
};

// A double-buffered RGBA context with a depth buffer of 32 bits, or the deepest available, made
// current on the calling thread. Null when the window has no such context.
GlContext* CreateGlContext(WindowHandle window, GlAcceleration acceleration);
void DestroyGlContext(GlContext* context);
// Makes the context current on the calling thread unless it already is.
void MakeGlContextCurrent(GlContext* context);
void SwapGlContext(GlContext* context);
// 0: present at once; 1: wait for the display's vertical retrace where the system allows it.
void SetGlSwapInterval(GlContext* context, int interval);
// Waits until every command given to the calling thread's current context has been carried
// out, so that timing a frame measures the drawing and not only its queueing.
void FinishGlWork();
// The size of the window's drawable in pixels.
void GlDrawableSize(GlContext* context, int* width, int* height);

}  // namespace platform::gfx
