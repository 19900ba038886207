// The matrix maths of OpenGL's fixed-function transform: the matrices glRotate, glTranslate,
// glScale, gluPerspective and gluLookAt multiply onto the current one, and what normals and
// light positions are carried into eye space with.
#pragma once

namespace platform::gfx::immediate {

// A 4 x 4 matrix stored as OpenGL stores it: column after column, m[column * 4 + row].
struct GlMatrix {
  float m[16];
};

GlMatrix IdentityMatrix();
// a * b: b applies first to a vector.
GlMatrix Multiply(const GlMatrix& a, const GlMatrix& b);
// A turn by `degrees` counter-clockwise about the axis (x, y, z); identity for a zero axis.
GlMatrix RotationMatrix(float degrees, float x, float y, float z);
GlMatrix TranslationMatrix(float x, float y, float z);
GlMatrix ScaleMatrix(float x, float y, float z);
// Identity where GLU leaves the matrix alone: no depth range, a flat field of view, no aspect.
GlMatrix PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar);
GlMatrix LookAtMatrix(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ,
                      double upX, double upY, double upZ);

// m * v for a homogeneous point.
void TransformPoint(const GlMatrix& m, const float v[4], float out[4]);
// The upper 3 x 3 of m times v: how directions move.
void TransformDirection(const GlMatrix& m, const float v[3], float out[3]);
// The inverse transpose of the upper 3 x 3, column after column: normals stay perpendicular to
// surfaces under any non-singular transform. Zero for a singular one.
void NormalMatrix(const GlMatrix& m, float out[9]);

}  // namespace platform::gfx::immediate
