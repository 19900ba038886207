// The kind of OpenGL each device kind draws with, on every platform.
#include "platform/gl/gl_context.h"

namespace platform::gfx {

GlProfile GlProfileOf(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::kCore: return GlProfile::kCore;
    case DeviceKind::kEs: return GlProfile::kEs;
    default: return GlProfile::kCompatibility;
  }
}

const char* GlProfileName(GlProfile profile) {
  switch (profile) {
    case GlProfile::kCore: return "OpenGL 3.3 core";
    case GlProfile::kEs: return "OpenGL ES 3.0";
    default: return "OpenGL compatibility";
  }
}

}  // namespace platform::gfx
