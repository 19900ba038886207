// The reference drawer: the frame's draws turned into a fixed list of steps, each with the state
// groups it must send, then run once per frame with nothing decided at draw time.
#include "testing/gl_reference_frame.h"

#include "platform/gfx/d3dx_math.h"
#include "platform/gfx/fvf_layout.h"
#include "platform/gfx/gl/fixed/gl_fixed_values.h"
#include "platform/gfx/gl/gl_back_buffer.h"
#include "platform/gfx/gl/gl_formats.h"
#include "platform/gfx/gl/gl_texture.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_context.h"
#include "testing/same_bytes.h"

namespace platform::gfx {

namespace {

bool IsList(D3DPRIMITIVETYPE type) {
  // Only list types can be joined end to end; joining strips or fans would add primitives across
  // the join.
  return type == D3DPT_POINTLIST || type == D3DPT_LINELIST || type == D3DPT_TRIANGLELIST;
}

// Draws of one list type, layout, texture and state are one draw to OpenGL.
bool Mergeable(const CapturedDraw& a, const CapturedDraw& b) {
  // The whole state must match byte for byte. For example, triangle lists of 6 and 9 vertices
  // under the same state, stride and texture become one step of 15.
  return a.type == b.type && IsList(a.type) && a.stride == b.stride && a.texture == b.texture && SameBytes(a.state, b.state);
}

bool SameLights(const DeviceState& a, const DeviceState& b) {
  // Lights are sent only on the frame's first lit step, so every lit step must share them and the
  // view they are sent with.
  return SameBytes(a.view, b.view) && SameBytes(a.lights, b.lights) && SameBytes(a.lightEnabled, b.lightEnabled);
}

void SendProjection(const D3DMATRIX& projection) {
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(&projection.m[0][0]);
  // The matrix mode is left at modelview, which the glLoadMatrixf for the world state in RunStep
  // depends on.
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

std::uint32_t GlReferenceFrame::ChangedGroups(const Step& step, const Step& before) {
  const DeviceState& s = step.state;
  const DeviceState& b = before.state;
  std::uint32_t changed = 0;
  for (std::uint32_t i = 0; i < kRenderStateCount; ++i) {
    // StateGroupsOf maps each differing render state to the groups that must be resent.
    if (s.render[i] != b.render[i]) changed |= StateGroupsOf(static_cast<D3DRENDERSTATETYPE>(i));
  }
  if (!SameBytes(s.material, b.material) || step.tracking != before.tracking) changed |= kMaterialStates;
  // Only texture stage 0 is compared, because only stage 0 is combined and bound here.
  if (!SameBytes(s.stage[0], b.stage[0])) changed |= kStageStates;
  if (!SameBytes(step.projection, before.projection)) changed |= kProjectionState;
  // The step that sends lights also reloads its modelview. RunStep sends the lights just before
  // loading the modelview.
  if (!SameBytes(step.modelview, before.modelview) || step.sendLights) changed |= kWorldState;
  return changed;
}

GlReferenceFrame::~GlReferenceFrame() {
  // Without a context, nothing was made. The context is made current first, because the names
  // belong to it.
  if (context_) {
    MakeGlContextCurrent(context_);
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    DestroyGlContext(context_);
  }
}

bool GlReferenceFrame::Init(WindowHandle window, const CapturedFrame& frame, std::string* error) {
  // Build runs before any context is made, so a frame this drawer cannot handle fails without any
  // OpenGL work.
  if (!Build(frame, error)) return false;
  context_ = CreateGlContext(window, GlAcceleration::kAny, GlProfile::kCompatibility);
  if (!context_) {
    *error = "no OpenGL context for the reference";
    return false;
  }
  GlDrawableSize(context_, &width_, &height_);
  if (width_ != static_cast<int>(frame.width) || height_ != static_cast<int>(frame.height)) {
    *error = "the window's size is not the frame's";
    return false;
  }
  // A swap interval of 0 keeps a presented frame from waiting for vertical sync.
  SetGlSwapInterval(context_, 0);
  if (!SendTextures(frame, error)) return false;
  SendBuffers();

  const D3DVIEWPORT9& vp = steps_.front().state.viewport;
  // Build checked that all draws share one viewport, so it is set once here. OpenGL counts y from
  // the bottom; for example, on a 600-high window a viewport at Y 0 with height 400 starts at y
  // 200.
  glViewport(static_cast<GLint>(vp.X), height_ - static_cast<GLint>(vp.Y + vp.Height), static_cast<GLsizei>(vp.Width),
             static_cast<GLsizei>(vp.Height));
  glDepthRange(vp.MinZ, vp.MaxZ);
  glEnableClientState(GL_VERTEX_ARRAY);
  SendClearColour(frame.clearColour);
  // Every frame starts from the state the last step leaves.
  RunStep(steps_.back(), true);
  // glClear honours the depth mask. When the last step turns depth writes off, Draw turns them on
  // around the clear.
  clearNeedsDepthWrites_ = !steps_.back().state.render[D3DRS_ZWRITEENABLE];
  return true;
}

bool GlReferenceFrame::Build(const CapturedFrame& frame, std::string* error) {
  if (frame.otherTargetDraws > 0) {
    *error = "the frame draws into texture targets";
    return false;
  }
  if (frame.laterClears > 0) {
    *error = "the frame clears between its draws";
    return false;
  }
  if (frame.draws.empty()) {
    *error = "the frame has no draws";
    return false;
  }
  const CapturedDraw* previous = nullptr;
  for (const CapturedDraw& draw : frame.draws) {
    // Each draw's viewport is compared with the first draw's viewport.
    if (!SameBytes(draw.state.viewport, frame.draws.front().state.viewport)) {
      *error = "the frame has more than one viewport";
      return false;
    }
    // A new step starts when a draw cannot join the one before it. Merged draws share one state,
    // so the first draw speaks for the whole step.
    if (!previous || !Mergeable(*previous, draw)) steps_.emplace_back();
    steps_.back().draws.push_back(&draw);
    previous = &draw;
  }
  const Step* firstLit = nullptr;
  for (Step& step : steps_) {
    const CapturedDraw& draw = *step.draws.front();
    const DeviceState& s = draw.state;
    step.state = s;
    step.mode = PrimitiveMode(draw.type);
    step.layout = LayoutOf(s.fvf);
    step.stride = draw.stride;
    step.texture = draw.texture;
    // Pretransformed vertices are never lit here.
    step.lighting = s.render[D3DRS_LIGHTING] && !step.layout.pretransformed;
    if (step.layout.pretransformed) {
      // Pretransformed vertices get a screen projection from the viewport and an identity
      // modelview. Other vertices get world times view as their modelview and a projection
      // adjusted for the viewport.
      step.projection = ScreenProjection(s.viewport, false);
      step.modelview = IdentityMatrix();
    } else {
      step.projection = WorldProjection(s.projection, s.viewport, false);
      D3DXMatrixMultiply(&step.modelview, &s.world, &s.view);
    }
    if (!step.lighting) continue;
    // What the material colour follows depends on whether the layout has a diffuse colour.
    step.tracking = ColourTracking(s, step.layout.diffuseOffset >= 0);
    if (firstLit && !SameLights(firstLit->state, s)) {
      *error = "lit draws of the frame have different lights or views";
      return false;
    }
    // Only the first lit step sends lights; later lit steps were checked above to share them.
    if (!firstLit) {
      step.sendLights = true;
      firstLit = &step;
    }
  }
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    Step& step = steps_[i];
    // Comparisons wrap round: step 0 is compared with the last step, which Init applies and each
    // frame ends on. For example, with 3 steps, step 0 is held against step 2.
    const Step& before = steps_[i == 0 ? steps_.size() - 1 : i - 1];
    step.changed = ChangedGroups(step, before);
    step.arraysChanged = step.state.fvf != before.state.fvf || step.stride != before.stride;
    step.lightingChanged = step.lighting != before.lighting;
    step.trackingChanged = step.tracking != before.tracking;
    step.textureChanged = step.texture != before.texture;
  }
  return true;
}

bool GlReferenceFrame::SendTextures(const CapturedFrame& frame, std::string* error) {
  textures_.assign(frame.textures.size(), 0);
  glGenTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  // Captured rows have no padding, so the unpack alignment is 1 while uploading; it is set back to
  // 4 at the end.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (std::size_t t = 0; t < frame.textures.size(); ++t) {
    const CapturedTexture& texture = frame.textures[t];
    const GlTextureFormat* format = FindTextureFormat(texture.format);
    if (!format) {
      *error = "a texture's format has no OpenGL form";
      return false;
    }
    glBindTexture(GL_TEXTURE_2D, textures_[t]);
    // The top level is capped at the captured count, so the captured levels alone make the texture
    // complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(texture.levels.size()) - 1);
    for (std::size_t i = 0; i < texture.levels.size(); ++i) {
      const CapturedTexture::Level& level = texture.levels[i];
      if (level.bytes.empty()) {
        *error = "a texture level could not be read";
        return false;
      }
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), format->internalFormat, static_cast<GLsizei>(level.width),
                   static_cast<GLsizei>(level.height), 0, format->pixelFormat, format->pixelType, level.bytes.data());
    }
    // Sampling is the texture's own state: sent once, so every step must sample it alike.
    const Step* user = nullptr;
    // Sampling is set on the texture bound above. It is sent for the first step that uses the
    // texture, and each later step using it must agree.
    for (const Step& step : steps_) {
      if (step.texture != static_cast<int>(t)) continue;
      const GlSampler sampler = GlSampler::Of(step.state.sampler[0], texture.levels.size());
      if (user && !(sampler == GlSampler::Of(user->state.sampler[0], texture.levels.size()))) {
        *error = "a texture is sampled in two ways";
        return false;
      }
      if (!user) sampler.Send();
      user = &step;
    }
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return true;
}

void GlReferenceFrame::SendBuffers() {
  std::vector<std::uint8_t> vertices;
  std::vector<std::uint32_t> indices;
  for (Step& step : steps_) {
    // Each step's vertices start on a whole vertex of its own size, so one pointer setting per
    // layout serves every step: the draw names its first vertex.
    vertices.resize((vertices.size() + step.stride - 1) / step.stride * step.stride);
    // For example, 100 bytes so far at stride 24 round up to 120, so the step's first vertex is 5.
    step.firstVertex = static_cast<GLint>(vertices.size() / step.stride);
    step.indexOffset = indices.size() * sizeof(std::uint32_t);
    // A step is indexed if any of its draws is. Unindexed draws then get 0..count-1, so the step
    // stays one glDrawElements. For example, an unindexed draw of 3 vertices followed by one
    // indexed {0,2,1} gives 0,1,2,3,5,4.
    for (const CapturedDraw* draw : step.draws) step.indexed = step.indexed || !draw->indices.empty();
    std::uint32_t stepVertices = 0;
    for (const CapturedDraw* draw : step.draws) {
      const auto count = static_cast<std::uint32_t>(draw->vertices.size() / step.stride);
      if (step.indexed && draw->indices.empty()) {
        for (std::uint32_t i = 0; i < count; ++i) indices.push_back(stepVertices + i);
      }
      // Indices are offset by the vertices of the step's earlier draws; the step's first vertex is
      // added at draw time as the base vertex.
      for (std::uint32_t index : draw->indices) indices.push_back(stepVertices + index);
      vertices.insert(vertices.end(), draw->vertices.begin(), draw->vertices.end());
      stepVertices += count;
      step.count += static_cast<int>(draw->indices.empty() ? count : draw->indices.size());
    }
    // The pointers into the caller's frame are dropped, so none outlive Init.
    step.draws.clear();
  }
  glGenBuffers(1, &vertexBuffer_);
  // Both buffers are left bound: RunStep's array setup at offset 0 and its index offsets rely on
  // these bindings.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
}

void GlReferenceFrame::Draw() {
  // Making the context current on each call keeps the draws on the reference's window.
  MakeGlContextCurrent(context_);
  if (clearNeedsDepthWrites_) glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (clearNeedsDepthWrites_) glDepthMask(GL_FALSE);
  for (const Step& step : steps_) RunStep(step, false);
}

void GlReferenceFrame::RunStep(const Step& step, bool everything) {
  const DeviceState& s = step.state;
  // With `everything`, every group is sent; otherwise only the groups that differ from the step
  // before.
  const std::uint32_t changed = everything ? ~0u : step.changed;
  if (changed & kDepthStates) SendDepth(s);
  if (changed & kCullStates) SendCull(s, false);
  if (changed & kRasterStates) SendRaster(s);
  if (changed & kBlendStates) SendBlend(s);
  if (changed & kAlphaTestStates) SendAlphaTest(s);
  if (changed & kProjectionState) SendProjection(step.projection);
  if (step.sendLights || everything) SendLights(s);
  if (changed & kWorldState) glLoadMatrixf(&step.modelview.m[0][0]);
  if (step.lightingChanged || everything) SetEnabled(GL_LIGHTING, step.lighting);
  if (changed & kLightModelStates) SendLightModel(s);
  if (step.trackingChanged || everything) {
    // `tracking` is the OpenGL colour-material mode; 0 turns tracking off.
    if (step.tracking) glColorMaterial(GL_FRONT_AND_BACK, step.tracking);
    SetEnabled(GL_COLOR_MATERIAL, step.tracking != 0);
  }
  if (changed & kMaterialStates) SendMaterial(s);
  if (step.textureChanged || everything) {
    SetEnabled(GL_TEXTURE_2D, step.texture >= 0);
    if (step.texture >= 0) glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(step.texture)]);
  }
  // Stage combining is sent only while a texture is enabled.
  if ((changed & kStageStates) && step.texture >= 0) SendStageCombine(s);
  if (step.arraysChanged || everything) {
    SendVertexArrays(step.layout, 0, step.stride);
    // The current normal and colour are undefined after drawing from arrays that held them.
    if (step.layout.normalOffset < 0) glNormal3f(0.0f, 0.0f, 0.0f);
    if (step.layout.diffuseOffset < 0) glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  }
  // The Init call only sets state; it does not draw.
  if (everything) return;
  if (step.indexed) {
    // `indexOffset` is a byte offset into the bound index buffer, and `firstVertex` is added to
    // every index.
    glDrawElementsBaseVertex(step.mode, step.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(step.indexOffset),
                             step.firstVertex);
  } else {
    glDrawArrays(step.mode, step.firstVertex, step.count);
  }
}

std::vector<std::uint32_t> GlReferenceFrame::ReadPixels() {
  MakeGlContextCurrent(context_);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  glReadBuffer(GL_BACK);
  // Reads the back buffer Draw drew into, before Finish swaps it, as rows of width × 4 bytes.
  ReadGlFramebuffer(width_, height_, reinterpret_cast<std::uint8_t*>(pixels.data()),
                    static_cast<std::uint32_t>(width_) * 4, true);
  return pixels;
}

void GlReferenceFrame::Finish(bool present) {
  MakeGlContextCurrent(context_);
  if (present) SwapGlContext(context_);
  // Waits for the drawing whether or not the frame was shown, so a timed frame includes all of its
  // work.
  FinishGlWork();
}

}  // namespace platform::gfx
