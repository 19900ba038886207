// The fixed-function entry points the OpenGL back-end draws with, for any context: on a
// compatibility context each is OpenGL's (or GLU's) own; on a core or ES context the platform
// keeps their state and draws glBegin's primitives through a program of its own. gl_api.h
// sends the back-end's calls here.
#pragma once
#include "platform/gl/gl_api.h"

namespace platform::gfx::immediate {

void Begin(GLenum mode);
void End();
void Vertex3f(GLfloat x, GLfloat y, GLfloat z);
void Normal3f(GLfloat x, GLfloat y, GLfloat z);
void TexCoord2f(GLfloat s, GLfloat t);
void Color3f(GLfloat red, GLfloat green, GLfloat blue);
void Color4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);

void MatrixMode(GLenum mode);
void LoadIdentity();
void PushMatrix();
void PopMatrix();
void LoadMatrixf(const GLfloat* m);
void MultMatrixf(const GLfloat* m);
void Rotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z);
void Translatef(GLfloat x, GLfloat y, GLfloat z);
void Scalef(GLfloat x, GLfloat y, GLfloat z);
void Perspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
void LookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY, GLdouble centreZ,
            GLdouble upX, GLdouble upY, GLdouble upZ);

void Lightfv(GLenum light, GLenum name, const GLfloat* values);
void Materialfv(GLenum face, GLenum name, const GLfloat* values);
void ColorMaterial(GLenum face, GLenum mode);
// Lighting, lights, 2D texturing, colour material and normalising are the layer's switches on a
// core or ES context; every other capability is the context's own.
void Enable(GLenum cap);
void Disable(GLenum cap);
GLboolean IsEnabled(GLenum cap);

// The layer's switches and matrices read back as OpenGL reports them; every other value is the
// context's own.
void GetBooleanv(GLenum name, GLboolean* values);
void GetFloatv(GLenum name, GLfloat* values);
void GetDoublev(GLenum name, GLdouble* values);

GLint Build2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type,
                     const void* data);
// ES has no polygon modes: filling is what it does, and lines or points are drawn filled (logged
// once).
void PolygonMode(GLenum face, GLenum mode);

}  // namespace platform::gfx::immediate
