// The programmable pipeline's draw-time work: key, program, uniforms, vertex inputs.
#include "platform/gfx/gl/shader/gl_shader_pipeline.h"

#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/gfx/d3dx_math.h"
#include "platform/gfx/gl/shader/gl_shader_source.h"
#include "platform/gl/immediate/gl_matrix.h"

namespace platform::gfx {
namespace {

// Programs a device keeps room for before it grows its list (the game uses about a dozen).
constexpr std::size_t kExpectedPrograms = 64;

// Adds the layout's byte offset to the vertex base to form the attribute pointer argument.
const void* At(std::uintptr_t base, int offset) { return reinterpret_cast<const void*>(base + offset); }

// A negative offset means the layout lacks this element. Its array is then disabled, so the
// shader's input takes GL's current generic attribute value instead of reading the buffer.
void VertexInput(GLuint input, int offset, GLint size, GLenum type, bool normalised, GLsizei stride,
                 std::uintptr_t base) {
  if (offset < 0) {
    glDisableVertexAttribArray(input);
    return;
  }
  glEnableVertexAttribArray(input);
  glVertexAttribPointer(input, size, type, normalised ? GL_TRUE : GL_FALSE, stride, At(base, offset));
}

// Light places and directions in camera space.
D3DVECTOR Place(const D3DVECTOR& p, const D3DMATRIX& view) {
  D3DVECTOR out;
  D3DXVec3TransformCoord(&out, &p, &view);
  return out;
}

// The way towards a light shining along `direction`, in camera space, of unit length.
D3DVECTOR Toward(const D3DVECTOR& direction, const D3DMATRIX& view) {
  D3DVECTOR turned, out;
  D3DXVec3TransformNormal(&turned, &direction, &view);
  const D3DVECTOR reversed{-turned.x, -turned.y, -turned.z};
  D3DXVec3Normalize(&out, &reversed);
  return out;
}

void CopyColour(const D3DCOLORVALUE& c, float* out) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

}  // namespace

// The reserve keeps pointers into programs_ steady until more programs are built than it holds;
// Use resets current_ in case the list moves anyway.
GlShaderPipeline::GlShaderPipeline(GlProfile profile) : profile_(profile) { programs_.reserve(kExpectedPrograms); }

// Each program deletes its own GL name. The vertex array is deleted only if Init created one.
GlShaderPipeline::~GlShaderPipeline() {
  for (GlShaderProgram& program : programs_) program.Destroy();
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

// Init binds the vertex array before Invalidate, so later attribute calls always have a VAO to
// record into.
void GlShaderPipeline::Init() {
  // Core contexts draw only with a vertex array object bound; one serves every draw.
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  Invalidate();
}

// Forgetting current_ makes the next Use issue glUseProgram again. Zeroing every program's sent
// marks makes every uniform group whose generation is nonzero due again.
void GlShaderPipeline::Invalidate() {
  GlPipeline::Invalidate();
  current_ = nullptr;
  for (GlShaderProgram& program : programs_) program.sent.fill(0);
}

// Shared states and the viewport are applied before the key is made, so they are set even when the
// draw is refused. Returns false when the state is refused or the program does not build.
bool GlShaderPipeline::Apply(const DeviceState& state, const FvfLayout& layout, bool texturing) {
  ApplySharedStates(state);
  // ES has no glPolygonMode, so its point and wireframe fills are rewritten as index lists
  // instead.
  if ((dirty_ & kRasterStates) && profile_ != GlProfile::kEs) {
    static constexpr GLenum kFill[] = {GL_POINT, GL_LINE, GL_FILL};
    const std::uint32_t fill = state.render[D3DRS_FILLMODE];
    // D3DFILL_POINT, WIREFRAME and SOLID are 1, 2 and 3, which index kFill at fill minus 1. Any
    // other value draws solid.
    glPolygonMode(GL_FRONT_AND_BACK, fill >= 1 && fill <= 3 ? kFill[fill - 1] : GL_FILL);
  }
  ApplyViewport(state);
  // This step clears dirty_, so it must come after the raster check above reads it. It also runs
  // before any refusal, so changes seen on a refused draw still reach later draws.
  AdvanceGenerations();
  GlShaderKey key;
  if (const char* refusal = MakeShaderKey(state, layout, texturing, profile_ == GlProfile::kEs, &key)) {
    // Refusals without a key are logged once until a different reason arrives.
    Refuse(refusal, nullptr, {});
    return false;
  }
  GlShaderProgram* program = Use(key);
  if (!program) return false;
  SendUniforms(*program, state);
  return true;
}

// Each uniform group's generation moves when any state feeding it changed. The view feeds three
// groups, the world-view matrices, the lights and, through kWorldViewUniforms, the clip matrix. So
// changing only the view resends the transforms and light places to each lit program that draws
// next.
void GlShaderPipeline::AdvanceGenerations() {
  const auto advance = [this](std::uint32_t states, GlUniformGroup group) {
    if (dirty_ & states) ++generation_[group];
  };
  advance(kWorldState | kViewState, kWorldViewUniforms);
  advance(kProjectionState | kViewportState, kProjectionUniforms);
  advance(kLightStates | kViewState, kLightUniforms);
  advance(kMaterialStates | kLightModelStates, kMaterialUniforms);
  advance(kStageStates, kFactorUniforms);
  advance(kAlphaTestStates, kAlphaUniforms);
  dirty_ = 0;
}

// The current program is tried first, since consecutive draws usually share a key. After that the
// list is searched in order.
GlShaderProgram* GlShaderPipeline::Find(const GlShaderKey& key) {
  if (current_ && current_->Key() == key) return current_;
  for (GlShaderProgram& program : programs_) {
    if (program.Key() == key) return &program;
  }
  return nullptr;
}

// Builds a program on its key's first use.
GlShaderProgram* GlShaderPipeline::Use(const GlShaderKey& key) {
  GlShaderProgram* program = Find(key);
  if (!program) {
    std::string log;
    programs_.emplace_back();
    program = &programs_.back();
    ++counters_.programsCompiled;
    // A failed build stays in the list with name 0 and its key set. Later draws of that key find
    // it and return null at once, with no second build and no second log.
    if (!program->Build(key, profile_, &log)) Refuse("its program does not build", &key, log);
    // Building leaves the new program in use, and the list may have moved.
    current_ = nullptr;
  }
  if (program->Name() == 0) return nullptr;
  if (program != current_) {
    glUseProgram(program->Name());
    current_ = program;
    ++counters_.programSwitches;
  }
  return program;
}

// Reasons are compared by pointer, which works because they are literals. A refusal with a key is
// logged every time, and it replaces the last reason, so the next keyless refusal logs again.
void GlShaderPipeline::Refuse(const char* reason, const GlShaderKey* key, const std::string& log) {
  if (!key && reason == lastRefusal_) return;
  lastRefusal_ = reason;
  if (key) {
    Log("gl device: draw refused: %s (%s): %s", reason, DescribeShaderKey(*key).c_str(), log.c_str());
  } else {
    Log("gl device: draw refused: %s", reason);
  }
}

// A group is due when the program's sent generation differs from the pipeline's; sending records
// the new generation.
void GlShaderPipeline::SendUniforms(GlShaderProgram& program, const DeviceState& state) {
  const GlShaderKey& key = program.Key();
  const auto due = [&](GlUniformGroup group) {
    if (program.sent[group] == generation_[group]) return false;
    program.sent[group] = generation_[group];
    return true;
  };
  // Pre-transformed vertices ignore the world and view matrices.
  const bool projection = due(kProjectionUniforms);
  const bool worldView = !key.pretransformed && due(kWorldViewUniforms);
  // Both groups are tested into separate flags, so a due projection does not stop the world-view
  // group from being marked sent. A short-circuit or would skip that mark and resend the group on
  // the next draw.
  if (projection || worldView) SendTransforms(program, state);
  if (key.lighting && due(kLightUniforms)) SendLights(program, state);
  if (key.lighting && due(kMaterialUniforms)) SendMaterial(program, state);
  // Only programs whose stage reads the factor declare uTextureFactor.
  if (key.UsesTextureFactor() && due(kFactorUniforms)) {
    float factor[4];
    ColourToFloats(state.render[D3DRS_TEXTUREFACTOR], factor);
    glUniform4fv(program.Uniforms().textureFactor, 1, factor);
    ++counters_.uniformUploads;
  }
  if (key.alphaTest && due(kAlphaUniforms)) {
    glUniform1f(program.Uniforms().alphaReference,
                AlphaReference(state.render[D3DRS_ALPHAFUNC], state.render[D3DRS_ALPHAREF]));
    ++counters_.uniformUploads;
  }
}

// Pre-transformed programs get only the screen projection built from the viewport. Other programs
// get the clip matrix, and lit ones also get the world-view and normal matrices.
void GlShaderPipeline::SendTransforms(const GlShaderProgram& program, const DeviceState& state) {
  const GlProgramUniforms& u = program.Uniforms();
  if (program.Key().pretransformed) {
    const D3DMATRIX screen = ScreenProjection(state.viewport, target_.flipped);
    glUniformMatrix4fv(u.clip, 1, GL_FALSE, &screen.m[0][0]);
    ++counters_.uniformUploads;
    return;
  }
  // Row-vector matrices read column by column are their own transposes: as GLSL multiplies
  // matrix by column vector, that is the device's vector-times-matrix.
  D3DMATRIX worldView, clip;
  // With row vectors, world then view then projection is the device's order.
  D3DXMatrixMultiply(&worldView, &state.world, &state.view);
  const D3DMATRIX projection = WorldProjection(state.projection, state.viewport, target_.flipped);
  D3DXMatrixMultiply(&clip, &worldView, &projection);
  glUniformMatrix4fv(u.clip, 1, GL_FALSE, &clip.m[0][0]);
  ++counters_.uniformUploads;
  // Unlit programs do not declare the world-view or normal matrices.
  if (!program.Key().lighting) return;
  glUniformMatrix4fv(u.worldView, 1, GL_FALSE, &worldView.m[0][0]);
  // The device's row-vector matrix, read column by column, is OpenGL's matrix of the same turn.
  immediate::GlMatrix asOpenGl;
  std::memcpy(asOpenGl.m, &worldView.m[0][0], sizeof(asOpenGl.m));
  float normal[9];
  immediate::NormalMatrix(asOpenGl, normal);
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal);
  counters_.uniformUploads += 2;
}

// The arrays start zeroed, so disabled lights send zeros. The shader skips those lights anyway,
// because their key type is 0.
void GlShaderPipeline::SendLights(const GlShaderProgram& program, const DeviceState& state) {
  constexpr std::size_t kLights = DeviceState::kLights;
  std::array<float, kLights * 4> diffuse{}, specular{}, ambient{}, attenuation{};
  std::array<float, kLights * 3> position{}, direction{}, spot{};
  for (std::size_t i = 0; i < kLights; ++i) {
    if (!state.lightEnabled[i]) continue;
    const D3DLIGHT9& light = state.lights[i];
    CopyColour(light.Diffuse, &diffuse[i * 4]);
    CopyColour(light.Specular, &specular[i * 4]);
    CopyColour(light.Ambient, &ambient[i * 4]);
    // Directional lights carry the way towards the light; the others their camera-space place.
    const D3DVECTOR toward = Toward(light.Direction, state.view);
    const D3DVECTOR place = light.Type == D3DLIGHT_DIRECTIONAL ? toward : Place(light.Position, state.view);
    position[i * 3] = place.x;
    position[i * 3 + 1] = place.y;
    position[i * 3 + 2] = place.z;
    direction[i * 3] = toward.x;
    direction[i * 3 + 1] = toward.y;
    direction[i * 3 + 2] = toward.z;
    attenuation[i * 4] = light.Attenuation0;
    attenuation[i * 4 + 1] = light.Attenuation1;
    attenuation[i * 4 + 2] = light.Attenuation2;
    attenuation[i * 4 + 3] = light.Range;
    // Cosines of the half-angles let SpotFactor compare them with a dot product. For example,
    // Theta of pi/2 gives cos(pi/4), about 0.707.
    spot[i * 3] = std::cos(light.Theta * 0.5f);
    spot[i * 3 + 1] = std::cos(light.Phi * 0.5f);
    spot[i * 3 + 2] = light.Falloff;
  }
  const GlProgramUniforms& u = program.Uniforms();
  glUniform4fv(u.lightDiffuse, kLights, diffuse.data());
  glUniform4fv(u.lightSpecular, kLights, specular.data());
  glUniform4fv(u.lightAmbient, kLights, ambient.data());
  glUniform3fv(u.lightPosition, kLights, position.data());
  glUniform3fv(u.lightDirection, kLights, direction.data());
  glUniform4fv(u.lightAttenuation, kLights, attenuation.data());
  glUniform3fv(u.lightSpot, kLights, spot.data());
  counters_.uniformUploads += 7;
}

// The four colours go in the order uMaterial[0..3] is read by AddLighting: diffuse, ambient,
// specular, emissive.
void GlShaderPipeline::SendMaterial(const GlShaderProgram& program, const DeviceState& state) {
  const D3DMATERIAL9& m = state.material;
  float colours[16];
  CopyColour(m.Diffuse, colours);
  CopyColour(m.Ambient, colours + 4);
  CopyColour(m.Specular, colours + 8);
  CopyColour(m.Emissive, colours + 12);
  float ambient[4];
  ColourToFloats(state.render[D3DRS_AMBIENT], ambient);
  const GlProgramUniforms& u = program.Uniforms();
  glUniform4fv(u.material, 4, colours);
  glUniform1f(u.power, m.Power);
  glUniform4fv(u.ambient, 1, ambient);
  counters_.uniformUploads += 3;
}

// Attribute pointers for one draw; every input shares the vertex stride.
void GlShaderPipeline::SendVertexArrays(const FvfLayout& layout, std::uintptr_t base, std::uint32_t stride) {
  const auto step = static_cast<GLsizei>(stride);
  // Pre-transformed positions are drawn from x, y, z; rhw only matters for perspective texturing.
  VertexInput(kPositionInput, 0, layout.pretransformed ? 3 : layout.positionSize, GL_FLOAT, false, step, base);
  VertexInput(kNormalInput, layout.normalOffset, 3, GL_FLOAT, false, step, base);
  // Colours are four unsigned bytes normalised to 0..1. The vertex shader reorders them from B, G,
  // R, A.
  VertexInput(kDiffuseInput, layout.diffuseOffset, 4, GL_UNSIGNED_BYTE, true, step, base);
  VertexInput(kSpecularInput, layout.specularOffset, 4, GL_UNSIGNED_BYTE, true, step, base);
  // Only the first coordinate set is bound. With none, offset -1 disables the array and the size
  // is not used.
  VertexInput(kTexCoordInput, layout.texCoordCount > 0 ? layout.texCoordOffset[0] : -1, layout.texCoordSize[0],
              GL_FLOAT, false, step, base);
}

}  // namespace platform::gfx
