// The generated GLSL of fixed-function lighting and texturing, compiled once per context.
#include "platform/gl/immediate/immediate_program.h"

#include <cstddef>
#include <string>

#include "platform/core/log.h"
#include "platform/gl/gl_program_build.h"
#include "platform/gl/immediate/primitive_assembly.h"

namespace platform::gfx::immediate {

namespace {

// The order must match the ImmediateUniform enum, since CreateImmediateProgram stores each name's
// location at the same index.
constexpr const char* kUniformNames[kUniformCount] = {
    "uModelview",     "uProjection",     "uNormalMatrix",   "uTextureMatrix",  "uLighting",
    "uNormalize",     "uLightOn",        "uLightAmbient",   "uLightDiffuse",   "uLightSpecular",
    "uLightPosition", "uSpotDirection",  "uSpotExponent",   "uSpotCosCutoff",  "uAttenuation",
    "uMatAmbient",    "uMatDiffuse",     "uMatSpecular",    "uMatEmission",    "uShininess",
    "uModelAmbient",  "uColorMaterial",  "uTexturing",      "uTexture",
};

// OpenGL's lighting equation, per vertex in eye space, with a viewer at infinity along +z and
// one-sided lighting. 0 to the power 0 is 1 there, as OpenGL defines it and GLSL does not.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTexcoord;
layout(location = 3) in vec4 aColor;
uniform mat4 uModelview;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uTextureMatrix;
uniform int uLighting;
uniform int uNormalize;
uniform int uLightOn[8];
uniform vec4 uLightAmbient[8];
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightPosition[8];
uniform vec3 uSpotDirection[8];
uniform float uSpotExponent[8];
uniform float uSpotCosCutoff[8];
uniform vec3 uAttenuation[8];
uniform vec4 uMatAmbient;
uniform vec4 uMatDiffuse;
uniform vec4 uMatSpecular;
uniform vec4 uMatEmission;
uniform float uShininess;
uniform vec4 uModelAmbient;
uniform int uColorMaterial;
out vec4 vColor;
out vec4 vTexcoord;

float PowerOf(float base, float exponent) {
  if (exponent == 0.0) return 1.0;
  return base > 0.0 ? pow(base, exponent) : 0.0;
}

vec4 Tracked(int part, vec4 material) { return (uColorMaterial & part) != 0 ? aColor : material; }

vec4 Lit(vec3 eye) {
  vec4 ambient = Tracked(1, uMatAmbient);
  vec4 diffuse = Tracked(2, uMatDiffuse);
  vec4 specular = Tracked(4, uMatSpecular);
  vec4 emission = Tracked(8, uMatEmission);
  vec3 n = uNormalMatrix * aNormal;
  if (uNormalize != 0) n = normalize(n);
  vec3 sum = emission.rgb + ambient.rgb * uModelAmbient.rgb;
  for (int i = 0; i < 8; ++i) {
    if (uLightOn[i] == 0) continue;
    vec4 p = uLightPosition[i];
    vec3 toLight = p.xyz;
    float factor = 1.0;
    if (p.w != 0.0) {
      toLight = p.xyz / p.w - eye;
      float d = length(toLight);
      factor = 1.0 / (uAttenuation[i].x + uAttenuation[i].y * d + uAttenuation[i].z * d * d);
      if (uSpotCosCutoff[i] >= -1.0) {
        float s = dot(normalize(-toLight), normalize(uSpotDirection[i]));
        factor *= s < uSpotCosCutoff[i] ? 0.0 : PowerOf(s, uSpotExponent[i]);
      }
    }
    vec3 l = normalize(toLight);
    float nDotL = dot(n, l);
    vec3 term = ambient.rgb * uLightAmbient[i].rgb + max(nDotL, 0.0) * diffuse.rgb * uLightDiffuse[i].rgb;
    if (nDotL > 0.0) {
      float nDotH = max(dot(n, normalize(l + vec3(0.0, 0.0, 1.0))), 0.0);
      term += PowerOf(nDotH, uShininess) * specular.rgb * uLightSpecular[i].rgb;
    }
    sum += factor * term;
  }
  return vec4(sum, diffuse.a);
}

void main() {
  vec4 eye = uModelview * aPosition;
  gl_Position = uProjection * eye;
  vTexcoord = uTextureMatrix * aTexcoord;
  vec4 color = uLighting != 0 ? Lit(eye.xyz / eye.w) : aColor;
  vColor = clamp(color, 0.0, 1.0);
}
)";

// GL_MODULATE: the lit or plain colour times the texel, with the coordinate divided by q so that
// projective texture matrices work.
constexpr const char* kFragmentShader = R"(
uniform int uTexturing;
uniform sampler2D uTexture;
in vec4 vColor;
in vec4 vTexcoord;
out vec4 fragColor;

void main() {
  fragColor = uTexturing != 0 ? vColor * texture(uTexture, vTexcoord.xy / vTexcoord.w) : vColor;
}
)";

// The bodies carry no version line, so one is prepended; ES fragment shaders have no default float
// precision, hence the precision lines.
std::string Source(bool es, const char* body) {
  const std::string header = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  return header + body;
}

// The offset is passed in the pointer argument and read from whichever buffer is bound to
// GL_ARRAY_BUFFER at this call.
void Attribute(ImmediateAttribute location, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ImmediateVertex),
                        reinterpret_cast<const void*>(offset));
}

// The vertex array reads ImmediateVertex records from the stream buffer.
void DescribeVertices(const ImmediateProgram& p) {
  // The vertex array is bound first so the enables and pointers below are recorded in it, and the
  // buffer before them because each pointer captures the bound buffer; both are left bound.
  glBindVertexArray(p.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, p.buffer);
  Attribute(kAttributePosition, 4, offsetof(ImmediateVertex, position));
  Attribute(kAttributeNormal, 3, offsetof(ImmediateVertex, normal));
  Attribute(kAttributeTexcoord, 4, offsetof(ImmediateVertex, texcoord));
  Attribute(kAttributeColor, 4, offsetof(ImmediateVertex, color));
}

}  // namespace

bool CreateImmediateProgram(bool es, ImmediateProgram* out) {
  *out = {};
  std::string log;
  out->program = BuildGlProgram(Source(es, kVertexShader), Source(es, kFragmentShader), &log);
  if (!out->program) {
    Log("immediate mode: the program does not build: %s", log.c_str());
    return false;
  }
  // A name the compiler drops or lacks gets location -1, which glUniform calls ignore; array
  // uniforms are found by their base name, the location of element 0.
  for (int i = 0; i < kUniformCount; ++i) out->uniforms[i] = glGetUniformLocation(out->program, kUniformNames[i]);
  glGenVertexArrays(1, &out->vertexArray);
  // The buffer is only named and described here; no storage is given to it.
  glGenBuffers(1, &out->buffer);
  DescribeVertices(*out);
  return true;
}

}  // namespace platform::gfx::immediate
