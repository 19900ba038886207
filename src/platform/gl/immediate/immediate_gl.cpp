// Each entry point asks once which kind of context is current: a compatibility one gets the call
// as it was written, a core or ES one the layer's own state and drawing.
#include "platform/gl/immediate/immediate_gl.h"

#include <iterator>

#include "platform/core/log.h"
#include "platform/gl/gl_context.h"
#include "platform/gl/immediate/immediate_draw.h"
#include "platform/gl/immediate/immediate_mipmaps.h"
#include "platform/gl/immediate/immediate_state.h"

namespace platform::gfx::immediate {

namespace {

// The state glBegin found, so that the vertices after it need no look-up.
thread_local ContextState* tCollecting = nullptr;

// Asked afresh on every entry point, so one thread can switch between context kinds between calls
// and each call still takes the right path.
bool Native() { return CurrentGlProfile() == GlProfile::kCompatibility; }

// Between Begin and End the state Begin cached is used, which skips the lookup in the per-context
// table; outside them, normal, texture coordinate and colour calls still change the current
// context's state, so the next glBegin's vertices start from them.
ContextState& AttributeState() { return tCollecting ? *tCollecting : CurrentContextState(); }

// Reads exactly four values, so every caller must pass at least four, including the one-value
// light and material names that never reach it.
void Set4(float out[4], const GLfloat* values) {
  for (int i = 0; i < 4; ++i) out[i] = values[i];
}

// Rotatef, Translatef, Scalef, Perspective, LookAt and MultMatrixf all end here, so each one
// changes only the top level of the stack that the matrix mode selects, replacing it with
// Multiply(current, m).
void MultiplyCurrent(const GlMatrix& m) {
  ContextState& s = CurrentContextState();
  GlMatrix& current = CurrentMatrix(&s);
  current = Multiply(current, m);
}

// The fixed-function capabilities a core or ES context lacks, after the eight lights.
constexpr GLenum kOtherSwitches[] = {GL_LIGHTING, GL_TEXTURE_2D, GL_COLOR_MATERIAL, GL_NORMALIZE};

// The capability's place among the layer's switches; -1 for the context's own capabilities.
int SwitchIndex(GLenum cap) {
  // Lights map to their own number and the others follow them: GL_LIGHT3 gives 3, and with eight
  // lights GL_TEXTURE_2D gives 9.
  if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + kLightCount) return static_cast<int>(cap - GL_LIGHT0);
  for (int i = 0; i < static_cast<int>(std::size(kOtherSwitches)); ++i) {
    if (kOtherSwitches[i] == cap) return kLightCount + i;
  }
  return -1;
}

// The index must come from SwitchIndex and be non-negative; the order of `others` must match
// kOtherSwitches, or Enable would set the wrong flag.
bool& Switch(ContextState& s, int index) {
  if (index < kLightCount) return s.lights[index].enabled;
  bool* others[] = {&s.lighting, &s.texturing, &s.colorMaterial, &s.normalize};
  return *others[index - kLightCount];
}

// While colour material is on, the tracked material parts follow the current colour; when it
// goes off, or tracks other parts, they keep the colour they last had.
void SettleTrackedMaterial(ContextState& s) {
  // The mode's default, GL_AMBIENT_AND_DIFFUSE, falls to the default case below, which copies the
  // colour into both ambient and diffuse.
  if (!s.colorMaterial) return;
  MaterialState& m = s.material;
  switch (s.colorMaterialMode) {
    case GL_AMBIENT: Set4(m.ambient, s.color); break;
    case GL_DIFFUSE: Set4(m.diffuse, s.color); break;
    case GL_SPECULAR: Set4(m.specular, s.color); break;
    case GL_EMISSION: Set4(m.emission, s.color); break;
    default:
      Set4(m.ambient, s.color);
      Set4(m.diffuse, s.color);
  }
}

void SetLight(ContextState& s, LightState& light, GLenum name, const GLfloat* values) {
  // Modelview is used whatever the matrix mode, so positions and spot directions are stored in eye
  // space as they stand when the call is made; later matrix changes do not move the light.
  const GlMatrix& modelview = s.stacks[kModelviewStack].levels[s.stacks[kModelviewStack].top];
  switch (name) {
    case GL_AMBIENT: Set4(light.ambient, values); break;
    case GL_DIFFUSE: Set4(light.diffuse, values); break;
    case GL_SPECULAR: Set4(light.specular, values); break;
    case GL_POSITION: TransformPoint(modelview, values, light.position); break;
    case GL_SPOT_DIRECTION: TransformDirection(modelview, values, light.spotDirection); break;
    case GL_SPOT_EXPONENT: light.spotExponent = values[0]; break;
    case GL_SPOT_CUTOFF: light.spotCutoff = values[0]; break;
    case GL_CONSTANT_ATTENUATION: light.attenuation[0] = values[0]; break;
    case GL_LINEAR_ATTENUATION: light.attenuation[1] = values[0]; break;
    case GL_QUADRATIC_ATTENUATION: light.attenuation[2] = values[0]; break;
    // Unknown names change nothing; the scalar names above read only values[0].
    default: break;
  }
}

// The matrix a glGet name reads on a core or ES context; null for the context's own names.
const GlMatrix* MatrixNamed(GLenum name) {
  // The default index is always replaced or left unused, since unknown names return null before
  // the table is read.
  MatrixStackIndex index = kModelviewStack;
  switch (name) {
    case GL_MODELVIEW_MATRIX: index = kModelviewStack; break;
    case GL_PROJECTION_MATRIX: index = kProjectionStack; break;
    case GL_TEXTURE_MATRIX: index = kTextureStack; break;
    default: return nullptr;
  }
  const MatrixStack& stack = CurrentContextState().stacks[index];
  return &stack.levels[stack.top];
}

template <typename T>
bool GetMatrix(GLenum name, T* values) {
  // On a compatibility context this returns false, so the caller asks OpenGL itself for every
  // name.
  const GlMatrix* m = Native() ? nullptr : MatrixNamed(name);
  if (!m) return false;
  // All sixteen elements are copied in stored order, converted to float or double.
  for (int i = 0; i < 16; ++i) values[i] = static_cast<T>(m->m[i]);
  return true;
}

}  // namespace

void Begin(GLenum mode) {
  if (Native()) return glBegin(mode);
  ContextState& s = CurrentContextState();
  s.collecting = true;
  s.primitive = mode;
  // Any vertices left from a Begin without an End are dropped here.
  s.vertices.clear();
  tCollecting = &s;
}

void End() {
  if (Native()) return glEnd();
  // An End with no Begin on this thread draws nothing.
  if (!tCollecting) return;
  ContextState& s = *tCollecting;
  tCollecting = nullptr;
  // Collecting is cleared before drawing, so vertices after End are dropped until the next Begin.
  s.collecting = false;
  DrawCollected(&s);
}

void Vertex3f(GLfloat x, GLfloat y, GLfloat z) {
  if (Native()) return glVertex3f(x, y, z);
  ContextState& s = AttributeState();
  if (!s.collecting) return;
  // Each vertex takes w = 1 and a snapshot of the current normal, texture coordinate and colour,
  // so attributes set after it do not change it.
  ImmediateVertex v{{x, y, z, 1.0f}, {s.normal[0], s.normal[1], s.normal[2]}, {}, {}};
  Set4(v.texcoord, s.texcoord);
  Set4(v.color, s.color);
  s.vertices.push_back(v);
}

void Normal3f(GLfloat x, GLfloat y, GLfloat z) {
  if (Native()) return glNormal3f(x, y, z);
  ContextState& s = AttributeState();
  s.normal[0] = x;
  s.normal[1] = y;
  s.normal[2] = z;
}

void TexCoord2f(GLfloat u, GLfloat v) {
  if (Native()) return glTexCoord2f(u, v);
  // The missing r and q take OpenGL's defaults, 0 and 1.
  const GLfloat texcoord[4] = {u, v, 0.0f, 1.0f};
  Set4(AttributeState().texcoord, texcoord);
}

void Color3f(GLfloat red, GLfloat green, GLfloat blue) {
  if (Native()) return glColor3f(red, green, blue);
  Color4f(red, green, blue, 1.0f);
}

void Color4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
  if (Native()) return glColor4f(red, green, blue, alpha);
  const GLfloat color[4] = {red, green, blue, alpha};
  Set4(AttributeState().color, color);
}

void MatrixMode(GLenum mode) {
  if (Native()) return glMatrixMode(mode);
  ContextState& s = CurrentContextState();
  // An unknown mode leaves the matrix mode as it was.
  switch (mode) {
    case GL_MODELVIEW: s.matrixMode = kModelviewStack; break;
    case GL_PROJECTION: s.matrixMode = kProjectionStack; break;
    case GL_TEXTURE: s.matrixMode = kTextureStack; break;
    default: break;
  }
}

void LoadIdentity() {
  if (Native()) return glLoadIdentity();
  ContextState& s = CurrentContextState();
  CurrentMatrix(&s) = IdentityMatrix();
}

// A push onto a full stack or a pop of its last level changes nothing, as in OpenGL.
void PushMatrix() {
  if (Native()) return glPushMatrix();
  ContextState& s = CurrentContextState();
  MatrixStack& stack = s.stacks[s.matrixMode];
  // With top at kMatrixStackDepth - 1 the stack is full; otherwise the copy makes the new top
  // start equal to the one below, so top 0 copies level 0 into level 1.
  if (stack.top + 1 >= kMatrixStackDepth) return;
  stack.levels[stack.top + 1] = stack.levels[stack.top];
  ++stack.top;
}

void PopMatrix() {
  if (Native()) return glPopMatrix();
  ContextState& s = CurrentContextState();
  MatrixStack& stack = s.stacks[s.matrixMode];
  if (stack.top > 0) --stack.top;
}

void LoadMatrixf(const GLfloat* m) {
  if (Native()) return glLoadMatrixf(m);
  ContextState& s = CurrentContextState();
  GlMatrix& current = CurrentMatrix(&s);
  // The sixteen values are taken in the order given, the same column order the stacks keep.
  for (int i = 0; i < 16; ++i) current.m[i] = m[i];
}

void MultMatrixf(const GLfloat* m) {
  if (Native()) return glMultMatrixf(m);
  GlMatrix other{};
  for (int i = 0; i < 16; ++i) other.m[i] = m[i];
  MultiplyCurrent(other);
}

void Rotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z) {
  if (Native()) return glRotatef(degrees, x, y, z);
  MultiplyCurrent(RotationMatrix(degrees, x, y, z));
}

void Translatef(GLfloat x, GLfloat y, GLfloat z) {
  if (Native()) return glTranslatef(x, y, z);
  MultiplyCurrent(TranslationMatrix(x, y, z));
}

void Scalef(GLfloat x, GLfloat y, GLfloat z) {
  if (Native()) return glScalef(x, y, z);
  MultiplyCurrent(ScaleMatrix(x, y, z));
}

void Perspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  if (Native()) return gluPerspective(fovy, aspect, zNear, zFar);
  MultiplyCurrent(PerspectiveMatrix(fovy, aspect, zNear, zFar));
}

void LookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY, GLdouble centreZ,
            GLdouble upX, GLdouble upY, GLdouble upZ) {
  if (Native()) return gluLookAt(eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ);
  MultiplyCurrent(LookAtMatrix(eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ));
}

void Lightfv(GLenum light, GLenum name, const GLfloat* values) {
  if (Native()) return glLightfv(light, name, values);
  // Names outside the light range are ignored before any state is looked up.
  if (light < GL_LIGHT0 || light >= GL_LIGHT0 + kLightCount) return;
  ContextState& s = CurrentContextState();
  SetLight(s, s.lights[light - GL_LIGHT0], name, values);
}

// One-sided lighting reads only the front material, so a back-only one is not kept.
void Materialfv(GLenum face, GLenum name, const GLfloat* values) {
  if (Native()) return glMaterialfv(face, name, values);
  // GL_FRONT and GL_FRONT_AND_BACK both change the one material kept.
  if (face == GL_BACK) return;
  MaterialState& m = CurrentContextState().material;
  switch (name) {
    case GL_AMBIENT: Set4(m.ambient, values); break;
    case GL_DIFFUSE: Set4(m.diffuse, values); break;
    case GL_SPECULAR: Set4(m.specular, values); break;
    case GL_EMISSION: Set4(m.emission, values); break;
    case GL_SHININESS: m.shininess = values[0]; break;
    case GL_AMBIENT_AND_DIFFUSE:
      Set4(m.ambient, values);
      Set4(m.diffuse, values);
      break;
    default: break;
  }
}

void ColorMaterial(GLenum face, GLenum mode) {
  if (Native()) return glColorMaterial(face, mode);
  ContextState& s = CurrentContextState();
  // Settled before the mode changes, so the parts tracked under the old mode keep the colour they
  // last followed; the face is not kept.
  SettleTrackedMaterial(s);
  s.colorMaterialMode = mode;
}

void Enable(GLenum cap) {
  // On a compatibility context the index is -1, so every capability goes to OpenGL.
  const int index = Native() ? -1 : SwitchIndex(cap);
  if (index < 0) return glEnable(cap);
  Switch(CurrentContextState(), index) = true;
}

void Disable(GLenum cap) {
  const int index = Native() ? -1 : SwitchIndex(cap);
  if (index < 0) return glDisable(cap);
  ContextState& s = CurrentContextState();
  // Settled while the switch is still on, since SettleTrackedMaterial does nothing once it is off.
  if (cap == GL_COLOR_MATERIAL) SettleTrackedMaterial(s);
  Switch(s, index) = false;
}

GLboolean IsEnabled(GLenum cap) {
  const int index = Native() ? -1 : SwitchIndex(cap);
  if (index < 0) return glIsEnabled(cap);
  return Switch(CurrentContextState(), index) ? GL_TRUE : GL_FALSE;
}

void GetBooleanv(GLenum name, GLboolean* values) {
  const int index = Native() ? -1 : SwitchIndex(name);
  if (index < 0) return glGetBooleanv(name, values);
  *values = Switch(CurrentContextState(), index) ? GL_TRUE : GL_FALSE;
}

void GetFloatv(GLenum name, GLfloat* values) {
  // Matrix names are read from the layer's stacks on a core or ES context; every other name, and
  // every name on a compatibility context, goes to OpenGL.
  if (!GetMatrix(name, values)) glGetFloatv(name, values);
}

void GetDoublev(GLenum name, GLdouble* values) {
  if (!GetMatrix(name, values)) glGetDoublev(name, values);
}

GLint Build2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type,
                     const void* data) {
  // Both paths return GLU's codes, 0 on success.
  if (Native()) return gluBuild2DMipmaps(target, internalFormat, width, height, format, type, data);
  return BuildMipmaps(target, internalFormat, width, height, format, type, data);
}

void PolygonMode(GLenum face, GLenum mode) {
  // A core context has glPolygonMode; only ES falls through to the notice.
  if (Native() || CurrentGlProfile() == GlProfile::kCore) return glPolygonMode(face, mode);
  // One flag for the whole process, so the notice is logged at most once whatever the context, and
  // never for GL_FILL.
  static bool told = false;
  if (mode == GL_FILL || told) return;
  told = true;
  Log("immediate mode: OpenGL ES draws polygons filled; outlines and corner points are not drawn");
}

}  // namespace platform::gfx::immediate
