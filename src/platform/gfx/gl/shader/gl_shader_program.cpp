// Compiling, linking and finding the uniforms of a generated program.
#include "platform/gfx/gl/shader/gl_shader_program.h"

#include "platform/gfx/gl/shader/gl_shader_source.h"
#include "platform/gl/gl_program_build.h"

namespace platform::gfx {

// The key is stored before building. A failed program therefore still matches its key in Find,
// which stops it from being rebuilt.
bool GlShaderProgram::Build(const GlShaderKey& key, GlProfile profile, std::string* log) {
  key_ = key;
  name_ = BuildGlProgram(VertexShaderSource(key, profile), FragmentShaderSource(key, profile), log);
  if (name_ == 0) return false;
  FindUniforms();
  return true;
}

// Zeroing the name makes a second call do nothing.
void GlShaderProgram::Destroy() {
  if (name_ != 0) glDeleteProgram(name_);
  name_ = 0;
}

// Each location is -1 when the generated source does not declare that uniform, and glUniform calls
// at -1 do nothing. This lets senders skip checking which uniforms a program has.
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
  // The sampler is set with the program in use and left current, which is why Use forgets current_
  // after a build.
  glUseProgram(name_);
  glUniform1i(texture, 0);
}

}  // namespace platform::gfx
