// Compiling and linking a GLSL program from its two shaders' sources: what every generated
// program of the platform is built with.
#pragma once
#include <string>

#include "platform/gl/gl_api.h"

namespace platform::gfx {

// The linked program on the current context; 0 with what the compiler or linker said in `log`
// (nothing is left behind then).
GLuint BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* log);

}  // namespace platform::gfx
