// OpenGL error reports of checked builds.
#include "platform/gl/gl_work.h"

#ifdef TARKVANE_GL_CHECKS
#include "platform/core/log.h"
#include "platform/gl/gl_api.h"

namespace platform::gfx {

void CheckGlErrors(const char* where) {
  // A lost context reports its error on every call: a few reports are enough.
  for (int i = 0; i < 8; ++i) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    Log("gl device: error 0x%04x in %s", error, where);
  }
}

}  // namespace platform::gfx
#endif
