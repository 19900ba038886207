// Compiling, linking and finding the uniforms of a generated program.
#include "platform/gfx/gl/shader/gl_shader_program.h"

#include <vector>

#include "platform/gfx/gl/shader/gl_shader_source.h"

namespace platform::gfx {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  return text.data();
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  glGetProgramInfoLog(program, length, nullptr, text.data());
  return text.data();
}

// A compiled shader, or 0 with the compiler's log.
GLuint Compile(GLenum type, const std::string& source, std::string* log) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return shader;
  *log = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shader);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

bool GlShaderProgram::Build(const GlShaderKey& key, GlProfile profile, std::string* log) {
  key_ = key;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexShaderSource(key, profile), log);
  if (!vertex) return false;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentShaderSource(key, profile), log);
  if (!fragment) {
    glDeleteShader(vertex);
    return false;
  }
  name_ = glCreateProgram();
  glAttachShader(name_, vertex);
  glAttachShader(name_, fragment);
  glLinkProgram(name_);
  glDeleteShader(vertex);  // they go with the program
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(name_, GL_LINK_STATUS, &linked);
  if (!linked) {
    *log = "link: " + ProgramLog(name_);
    Destroy();
    return false;
  }
  FindUniforms();
  return true;
}

void GlShaderProgram::Destroy() {
  if (name_ != 0) glDeleteProgram(name_);
  name_ = 0;
}

void GlShaderProgram::FindUniforms() {
  const auto at = [this](const char* name) { return glGetUniformLocation(name_, name); };
  uniforms_.clip = at("uClip");
  uniforms_.worldView = at("uWorldView");
  uniforms_.normalMatrix = at("uNormalMatrix");
  uniforms_.material = at("uMaterial");
  uniforms_.power = at("uPower");
  uniforms_.ambient = at("uAmbient");
  uniforms_.lightDiffuse = at("uLightDiffuse");
  uniforms_.lightSpecular = at("uLightSpecular");
  uniforms_.lightAmbient = at("uLightAmbient");
  uniforms_.lightPosition = at("uLightPosition");
  uniforms_.lightDirection = at("uLightDirection");
  uniforms_.lightAttenuation = at("uLightAttenuation");
  uniforms_.lightSpot = at("uLightSpot");
  uniforms_.textureFactor = at("uTextureFactor");
  uniforms_.alphaReference = at("uAlphaReference");
  // The texture always comes from unit 0.
  const GLint texture = at("uTexture");
  if (texture < 0) return;
  glUseProgram(name_);
  glUniform1i(texture, 0);
}

}  // namespace platform::gfx
