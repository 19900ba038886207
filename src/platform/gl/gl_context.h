// OpenGL rendering contexts on platform windows, for the fixed-function device and the OpenGL
// renderer. No SDL or GL type shows here.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gfx/device_kind.h"
#include "platform/window/window.h"

namespace platform::gfx {

struct GlContext;

enum class GlAcceleration {
  kRequired,  // a hardware-accelerated context only
  kAny,       // whatever the system offers
  kSoftware,  // the software rasteriser
};

// The flavour of OpenGL a context speaks.
enum class GlProfile {
  kCompatibility,  // every version's entry points, fixed function included
  kCore,           // OpenGL 3.3 core: shaders only
  kEs,             // OpenGL ES 3.0 (what WebGL2 is)
};

// The context a device of this kind draws on.
GlProfile GlProfileOf(DeviceKind kind);
const char* GlProfileName(GlProfile profile);

// A double-buffered RGBA context of the profile with a depth buffer of 32 bits, or the deepest
// available, made current on the calling thread. Null, with the reason logged, when the window
// has no such context.
GlContext* CreateGlContext(WindowHandle window, GlAcceleration acceleration, GlProfile profile);
// Whether a context of the profile can be had: makes one on a hidden window, then lets both
// go. False with the reason when it cannot.
bool ProbeGlContext(GlProfile profile, std::string* error);
// A number for the context current on the calling thread that no other context of the process
// ever has (0 when none is current): state kept per context is keyed by it.
std::uint64_t CurrentGlContextSerial();
// The profile of the context current on the calling thread (compatibility when none is).
GlProfile CurrentGlProfile();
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
