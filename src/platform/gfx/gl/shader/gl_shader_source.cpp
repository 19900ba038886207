// Writing the generated shaders. Lighting follows the device's rules: material colours from
// their sources, global ambient plus each light's ambient, diffuse and (when enabled) specular
// light scaled by its attenuation and spot factor, with range cut-off; colours clamped before
// they are interpolated.
#include "platform/gfx/gl/shader/gl_shader_source.h"

namespace platform::gfx {
namespace {

// ES shaders must state a float precision for the fragment stage; both profiles share this header.
std::string Header(GlProfile profile) {
  if (profile == GlProfile::kEs) return "#version 300 es\nprecision highp float;\n";
  return "#version 330 core\n";
}

// The qualifier is written on both the vertex outputs and the fragment inputs, because the two
// must match.
const char* Interpolation(const GlShaderKey& key) { return key.flat ? "flat " : ""; }

// The vertex's colour of a material source.
const char* SourceColour(std::uint8_t source, const char* material) {
  if (source == D3DMCS_COLOR1) return "vertexDiffuse";
  if (source == D3DMCS_COLOR2) return "vertexSpecular";
  return material;
}

// Emits one block per light, where f is the light's scale. Directional lights use f 1 and take L
// from uLightPosition, which SendLights filled with the way towards the light. Other lights are
// cut off beyond range a.w; within it f is 1/(a.x + a.y·d + a.z·d²). For example, (1, 0, 0.1) at d
// 10 gives 1/11. Ambient is added whichever way the surface faces. Diffuse and Blinn specular are
// added only when N·L is positive, and a power of 0 makes specular 1.
void AddLight(std::string& s, const GlShaderKey& key, int i) {
  const std::string n = std::to_string(i);
  const std::uint8_t type = key.lightTypes[i];
  s += "  {\n";
  if (type == D3DLIGHT_DIRECTIONAL) {
    s += "    vec3 L = uLightPosition[" + n + "];\n    float f = 1.0;\n";
  } else {
    s += "    vec3 toLight = uLightPosition[" + n + "] - P;\n";
    s += "    float d = length(toLight);\n    vec3 L = toLight / d;\n";
    s += "    vec4 a = uLightAttenuation[" + n + "];\n";
    s += "    float f = d > a.w ? 0.0 : 1.0 / (a.x + a.y * d + a.z * d * d);\n";
  }
  if (type == D3DLIGHT_SPOT) s += "    f *= SpotFactor(dot(uLightDirection[" + n + "], L), uLightSpot[" + n + "]);\n";
  s += "    ambient += f * uLightAmbient[" + n + "].rgb;\n";
  s += "    float nl = dot(N, L);\n    if (nl > 0.0) {\n";
  s += "      diffuse += f * nl * uLightDiffuse[" + n + "].rgb;\n";
  if (key.specularOn) {
    s += "      float nh = max(dot(N, normalize(L + V)), 0.0);\n";
    s += "      specular += f * (uPower > 0.0 ? pow(nh, uPower) : 1.0) * uLightSpecular[" + n + "].rgb;\n";
  }
  s += "    }\n  }\n";
}

// Without normals N is zero, so nl is never positive and only emissive and ambient light remain.
void AddLighting(std::string& s, const GlShaderKey& key) {
  s += key.normal ? "  vec3 N = uNormalMatrix * aNormal;\n" : "  vec3 N = vec3(0.0);\n";
  if (key.normalize) s += "  if (dot(N, N) > 0.0) N = normalize(N);\n";
  s += "  vec3 P = eye.xyz;\n";
  // The viewer looks along +z in camera space.
  s += key.localViewer ? "  vec3 V = normalize(-P);\n" : "  vec3 V = vec3(0.0, 0.0, -1.0);\n";
  s += std::string("  vec4 md = ") + SourceColour(key.diffuseSource, "uMaterial[0]") + ";\n";
  s += std::string("  vec4 ma = ") + SourceColour(key.ambientSource, "uMaterial[1]") + ";\n";
  s += std::string("  vec4 ms = ") + SourceColour(key.specularSource, "uMaterial[2]") + ";\n";
  s += std::string("  vec4 me = ") + SourceColour(key.emissiveSource, "uMaterial[3]") + ";\n";
  s += "  vec3 ambient = uAmbient.rgb;\n  vec3 diffuse = vec3(0.0);\n  vec3 specular = vec3(0.0);\n";
  for (int i = 0; i < static_cast<int>(DeviceState::kLights); ++i) {
    if (key.lightTypes[i] != 0) AddLight(s, key, i);
  }
  // Alpha comes from the diffuse source alone. Colours are clamped here, before interpolation.
  s += "  vPrimary = vec4(clamp(me.rgb + ma.rgb * ambient + md.rgb * diffuse, 0.0, 1.0), md.a);\n";
  if (key.specularOn) s += "  vSecondary = vec4(clamp(ms.rgb * specular, 0.0, 1.0), 0.0);\n";
}

// The arrays are declared with 8 entries, and SendLights sends DeviceState::kLights entries to
// each. SpotFactor returns 1 inside the inner cone and 0 outside the outer one. Between them it is
// a falloff power of where rho lies. For example, x 0.9, y 0.7, rho 0.8 and falloff 1 give 0.5.
const char* kLightingUniforms =
    "uniform mat3 uNormalMatrix;\n"
    "uniform vec4 uMaterial[4];\n"  // diffuse, ambient, specular, emissive
    "uniform float uPower;\n"
    "uniform vec4 uAmbient;\n"
    "uniform vec4 uLightDiffuse[8];\n"
    "uniform vec4 uLightSpecular[8];\n"
    "uniform vec4 uLightAmbient[8];\n"
    "uniform vec3 uLightPosition[8];\n"  // towards the light for directional lights
    "uniform vec3 uLightDirection[8];\n"  // from the spot towards what it lights, reversed
    "uniform vec4 uLightAttenuation[8];\n"  // constant, linear, quadratic, range
    "uniform vec3 uLightSpot[8];\n"  // cos(theta / 2), cos(phi / 2), falloff
    "float SpotFactor(float rho, vec3 spot) {\n"
    "  if (rho > spot.x) return 1.0;\n"
    "  if (rho <= spot.y) return 0.0;\n"
    "  return pow((rho - spot.y) / (spot.x - spot.y), spot.z);\n"
    "}\n";

// An argument's value; `alpha` for the alpha operation's.
std::string Argument(std::uint8_t argument, bool alpha) {
  std::string value;
  switch (argument & D3DTA_SELECTMASK) {
    case D3DTA_TEXTURE: value = "texel"; break;
    case D3DTA_TFACTOR: value = "uTextureFactor"; break;
    default: value = "vPrimary"; break;  // diffuse, and the current colour at stage 0
  }
  value += alpha ? ".a" : (argument & D3DTA_ALPHAREPLICATE) ? ".aaa" : ".rgb";
  if (argument & D3DTA_COMPLEMENT) value = "(1.0 - " + value + ")";
  return value;
}

// Arguments lie between 0 and 1, and so do their selections and products: only the other
// operations need clamping.
std::string Operation(std::uint8_t op, std::uint8_t arg1, std::uint8_t arg2, bool alpha) {
  const std::string a = Argument(arg1, alpha);
  const std::string b = Argument(arg2, alpha);
  switch (op) {
    case D3DTOP_SELECTARG1: return a;
    case D3DTOP_SELECTARG2: return b;
    case D3DTOP_MODULATE2X: return "clamp(" + a + " * " + b + " * 2.0, 0.0, 1.0)";
    case D3DTOP_MODULATE4X: return "clamp(" + a + " * " + b + " * 4.0, 0.0, 1.0)";
    case D3DTOP_ADD: return "clamp(" + a + " + " + b + ", 0.0, 1.0)";
    case D3DTOP_ADDSIGNED: return "clamp(" + a + " + " + b + " - 0.5, 0.0, 1.0)";
    case D3DTOP_SUBTRACT: return "clamp(" + a + " - " + b + ", 0.0, 1.0)";
    default: return a + " * " + b;
  }
}

// The default case is D3DCMP_GREATEREQUAL. ALWAYS never reaches this function because
// MakeShaderKey leaves alphaTest 0 for it. The fragment is discarded when the comparison fails.
const char* AlphaComparison(std::uint8_t function) {
  switch (function) {
    case D3DCMP_NEVER: return "false";
    case D3DCMP_LESS: return "colour.a < uAlphaReference";
    case D3DCMP_EQUAL: return "colour.a == uAlphaReference";
    case D3DCMP_LESSEQUAL: return "colour.a <= uAlphaReference";
    case D3DCMP_GREATER: return "colour.a > uAlphaReference";
    case D3DCMP_NOTEQUAL: return "colour.a != uAlphaReference";
    default: return "colour.a >= uAlphaReference";
  }
}

}  // namespace

std::string VertexShaderSource(const GlShaderKey& key, GlProfile profile) {
  std::string s = Header(profile);
  s += "layout(location = 0) in vec4 aPosition;\n";
  if (key.normal) s += "layout(location = 1) in vec3 aNormal;\n";
  if (key.diffuse) s += "layout(location = 2) in vec4 aDiffuse;\n";
  if (key.specular) s += "layout(location = 3) in vec4 aSpecular;\n";
  if (key.texCoordSize) s += "layout(location = 4) in vec4 aTexCoord;\n";
  // Positions go to clip space through one matrix, as fixed function sends them; lighting
  // works in camera space.
  s += "uniform mat4 uClip;\n";
  if (key.lighting) s += "uniform mat4 uWorldView;\n";
  if (key.lighting) s += kLightingUniforms;
  s += std::string(Interpolation(key)) + "out vec4 vPrimary;\n";
  if (key.specularOn) s += std::string(Interpolation(key)) + "out vec4 vSecondary;\n";
  if (key.texturing) s += "out vec2 vTexCoord;\n";
  s += "void main() {\n";
  // Pre-transformed positions are screen coordinates with w forced to 1, and uClip maps the
  // viewport to clip space.
  s += key.pretransformed ? "  gl_Position = uClip * vec4(aPosition.xyz, 1.0);\n" : "  gl_Position = uClip * aPosition;\n";
  if (key.lighting) s += "  vec4 eye = uWorldView * aPosition;\n";
  // Vertex colours arrive as the bytes B, G, R, A.
  s += key.diffuse ? "  vec4 vertexDiffuse = aDiffuse.zyxw;\n" : "  vec4 vertexDiffuse = vec4(1.0);\n";
  s += key.specular ? "  vec4 vertexSpecular = aSpecular.zyxw;\n" : "  vec4 vertexSpecular = vec4(0.0);\n";
  if (key.lighting) {
    AddLighting(s, key);
  } else {
    s += "  vPrimary = vertexDiffuse;\n";
    if (key.specularOn) s += "  vSecondary = vec4(vertexSpecular.rgb, 0.0);\n";
  }
  // Texturing without coordinates samples every fragment at (0, 0).
  if (key.texturing) s += key.texCoordSize ? "  vTexCoord = aTexCoord.xy;\n" : "  vTexCoord = vec2(0.0);\n";
  // ES draws its rewritten point lists with a size the shader must write.
  if (profile == GlProfile::kEs) s += "  gl_PointSize = 1.0;\n";
  s += "}\n";
  return s;
}

// The order is stage operations on the interpolated colour, then the specular add, then the alpha
// test on the final alpha.
std::string FragmentShaderSource(const GlShaderKey& key, GlProfile profile) {
  std::string s = Header(profile);
  s += std::string(Interpolation(key)) + "in vec4 vPrimary;\n";
  if (key.specularOn) s += std::string(Interpolation(key)) + "in vec4 vSecondary;\n";
  if (key.texturing) s += "in vec2 vTexCoord;\n";
  if (key.texturing) s += "uniform sampler2D uTexture;\n";
  if (key.UsesTextureFactor()) s += "uniform vec4 uTextureFactor;\n";
  if (key.alphaTest) s += "uniform float uAlphaReference;\n";
  s += "layout(location = 0) out vec4 fragColour;\n";
  s += "void main() {\n  vec4 colour = vPrimary;\n";
  if (key.texturing) {
    s += "  vec4 texel = texture(uTexture, vTexCoord);\n";
    s += "  colour.rgb = " + Operation(key.colorOp, key.colorArg1, key.colorArg2, false) + ";\n";
    s += "  colour.a = " + Operation(key.alphaOp, key.alphaArg1, key.alphaArg2, true) + ";\n";
  }
  if (key.specularOn) s += "  colour.rgb = min(colour.rgb + vSecondary.rgb, 1.0);\n";
  if (key.alphaTest) s += std::string("  if (!(") + AlphaComparison(key.alphaTest) + ")) discard;\n";
  s += "  fragColour = colour;\n}\n";
  return s;
}

}  // namespace platform::gfx
