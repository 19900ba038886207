// The span of one device operation's OpenGL work: its context is made current first, and in
// debug and sanitizer builds the OpenGL errors it left are reported, naming the operation.
#pragma once
#include "platform/gl/gl_context.h"

namespace platform::gfx {

#ifdef TARKVANE_GL_CHECKS
// Reports every OpenGL error pending in the current context through the platform log.
void CheckGlErrors(const char* where);
#else
inline void CheckGlErrors(const char*) {}
#endif

class GlWork {
 public:
  GlWork(GlContext* context, const char* where) : where_(where) { MakeGlContextCurrent(context); }
  ~GlWork() { CheckGlErrors(where_); }
  GlWork(const GlWork&) = delete;
  GlWork& operator=(const GlWork&) = delete;

 private:
  const char* where_;
};

}  // namespace platform::gfx
