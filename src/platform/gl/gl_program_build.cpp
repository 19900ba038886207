// Shader compilation and program linking with their logs.
#include "platform/gl/gl_program_build.h"

#include <vector>

namespace platform::gfx {
namespace {

// One reader serves shaders and programs through their matching length and log getters. The buffer
// is one longer than the reported length and zero-filled, so the text is terminated even when the
// length is 0.
template <typename GetLength, typename GetLog>
std::string InfoLog(GLuint object, GetLength getLength, GetLog getLog) {
  GLint length = 0;
  getLength(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  getLog(object, length, nullptr, text.data());
  return text.data();
}

// A compiled shader, or 0 with the compiler's log.
GLuint Compile(GLenum type, const std::string& source, std::string* log) {
  // On failure the shader is deleted and only the log stays, prefixed with the stage that failed.
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return shader;
  *log = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
         InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// The fragment shader is compiled only after the vertex one succeeds; if it fails, the vertex
// shader is deleted as well.
GLuint BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* log) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (!vertex) return 0;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);  // they go with the program
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return program;
  *log = "link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
  // A failed link deletes the program too, so a 0 return leaves no shader or program object
  // behind.
  glDeleteProgram(program);
  return 0;
}

}  // namespace platform::gfx
