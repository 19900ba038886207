// Fixed-function translation: the transforms, lights and stage sent only when a draw needs them.
#include "platform/gfx/gl/fixed/gl_fixed_function.h"

#include "platform/gfx/d3dx_math.h"
#include "platform/gfx/gl/fixed/gl_fixed_values.h"

namespace platform::gfx {

void GlFixedFunction::Init() {
  glEnableClientState(GL_VERTEX_ARRAY);
  glClientActiveTexture(GL_TEXTURE0);
  Invalidate();
}

void GlFixedFunction::Invalidate() {
  GlPipeline::Invalidate();
  mode_ = Mode::kUnknown;
  lighting_ = -1;
  tracking_ = ~0u;
  texturing_ = -1;
}

// Order matters here: ApplyTransforms must finish before the draw because SendLights, reached
// through it, leaves the view matrix in the modelview and ApplyTransforms reloads world times view
// afterwards. The raster and alpha-test bits are cleared only after both groups go out. Apply
// always returns true.
bool GlFixedFunction::Apply(const DeviceState& state, const FvfLayout& layout, bool texturing) {
  ApplySharedStates(state);
  if (dirty_ & kRasterStates) SendRaster(state);
  if (dirty_ & kAlphaTestStates) SendAlphaTest(state);
  dirty_ &= ~(kRasterStates | kAlphaTestStates);
  ApplyTransforms(state, layout.pretransformed);
  ApplyLighting(state, layout);
  ApplyStage(state, texturing);
  // Since SendVertexArrays turns the colour array off for such a layout, OpenGL colours every
  // vertex with this current colour instead.
  if (layout.diffuseOffset < 0) glColor4f(1.0f, 1.0f, 1.0f, 1.0f);  // a vertex without colour is white
  return true;
}

void GlFixedFunction::SendVertexArrays(const FvfLayout& layout, std::uintptr_t base, std::uint32_t stride) {
  platform::gfx::SendVertexArrays(layout, base, stride);
}

// mode_ records which projection and modelview pair OpenGL holds. For example, two pretransformed
// draws in a row with an unchanged viewport load nothing on the second.
void GlFixedFunction::ApplyTransforms(const DeviceState& state, bool pretransformed) {
  const D3DVIEWPORT9& vp = state.viewport;
  const bool viewportChanged = ApplyViewport(state);
  if (pretransformed) {
    // World, view, projection and lights stay pending until the next transformed draw.
    if (mode_ == Mode::kScreen && !viewportChanged) return;
    const D3DMATRIX projection = ScreenProjection(vp, target_.flipped);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&projection.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    mode_ = Mode::kScreen;
    return;
  }
  // Coming from screen mode the modelview holds identity, so world times view must be loaded even
  // when no world or view bit is set.
  const bool modeChanged = mode_ != Mode::kWorld;
  if (modeChanged || viewportChanged || (dirty_ & kProjectionState)) {
    const D3DMATRIX projection = WorldProjection(state.projection, vp, target_.flipped);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&projection.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
  }
  bool modelview = modeChanged || (dirty_ & (kWorldState | kViewState));
  // OpenGL fixes a light's position with the modelview current when it is sent, so a view change
  // resends every light. SendLights leaves the view alone in the modelview, which forces the
  // world-view reload below.
  if (dirty_ & (kLightStates | kViewState)) {
    SendLights(state);
    modelview = true;
  }
  if (modelview) {
    D3DMATRIX worldView;
    // The row-major, row-vector product world then view, read column-major by glLoadMatrixf, is
    // the same transform for OpenGL's column vectors.
    D3DXMatrixMultiply(&worldView, &state.world, &state.view);
    glLoadMatrixf(&worldView.m[0][0]);
  }
  mode_ = Mode::kWorld;
  dirty_ &= ~(kWorldState | kViewState | kProjectionState | kLightStates);
}

void GlFixedFunction::ApplyLighting(const DeviceState& state, const FvfLayout& layout) {
  // Lighting stays off for pretransformed vertices even when the render state asks for it;
  // lighting_ keeps glEnable from being sent again for an unchanged value.
  const int lighting = state.render[D3DRS_LIGHTING] && !layout.pretransformed ? 1 : 0;
  if (lighting != lighting_) {
    SetEnabled(GL_LIGHTING, lighting != 0);
    lighting_ = lighting;
  }
  // Returning here leaves the light-model and material bits set, so they go out at the next lit
  // draw.
  if (!lighting) return;
  if (dirty_ & kLightModelStates) {
    SendLightModel(state);
    dirty_ &= ~kLightModelStates;
  }
  // Tracking depends on the layout too: alternating draws with and without a vertex diffuse colour
  // switch it each time.
  const GLenum tracking = ColourTracking(state, layout.diffuseOffset >= 0);
  if (tracking != tracking_) {
    // Tracking leaves the last vertex colour in the material: send the material again.
    if (tracking) glColorMaterial(GL_FRONT_AND_BACK, tracking);
    SetEnabled(GL_COLOR_MATERIAL, tracking != 0);
    tracking_ = tracking;
    dirty_ |= kMaterialStates;
  }
  if (dirty_ & kMaterialStates) {
    SendMaterial(state);
    dirty_ &= ~kMaterialStates;
  }
  // A vertex without a normal receives no diffuse light.
  if (layout.normalOffset < 0) glNormal3f(0.0f, 0.0f, 0.0f);
}

// While texturing is off, the stage bits stay set, so the combine environment is sent when a
// textured draw returns.
void GlFixedFunction::ApplyStage(const DeviceState& state, bool texturing) {
  const auto& stage = state.stage[0];
  // Without a texture the stage passes the lit or vertex colour through.
  const int on = texturing && stage[D3DTSS_COLOROP] != D3DTOP_DISABLE ? 1 : 0;
  if (on != texturing_) {
    SetEnabled(GL_TEXTURE_2D, on != 0);
    texturing_ = on;
  }
  if (!on || !(dirty_ & kStageStates)) return;
  SendStageCombine(state);
  dirty_ &= ~kStageStates;
}

}  // namespace platform::gfx
