// WebGL2 has none of desktop OpenGL's fixed-function entry points, polygon modes, provoking
// vertex or base-vertex draws. The device and the immediate layer call them only on desktop
// contexts, which the page never has; should a call slip through all the same, it stops the
// program with the entry point's name instead of drawing something else.
#include <emscripten.h>

#include "platform/gl/gl_api.h"

namespace {

[[noreturn]] void Absent(const char* name) {
  emscripten_log(EM_LOG_ERROR, "%s: desktop OpenGL only, and the browser's context is WebGL2", name);
  emscripten_force_exit(70);
  __builtin_unreachable();
}

}  // namespace

extern "C" {

void glBegin(GLenum) { Absent("glBegin"); }
void glEnd() { Absent("glEnd"); }
void glVertex3f(GLfloat, GLfloat, GLfloat) { Absent("glVertex3f"); }
void glNormal3f(GLfloat, GLfloat, GLfloat) { Absent("glNormal3f"); }
void glTexCoord2f(GLfloat, GLfloat) { Absent("glTexCoord2f"); }
void glColor3f(GLfloat, GLfloat, GLfloat) { Absent("glColor3f"); }
void glColor4f(GLfloat, GLfloat, GLfloat, GLfloat) { Absent("glColor4f"); }
void glMatrixMode(GLenum) { Absent("glMatrixMode"); }
void glLoadIdentity() { Absent("glLoadIdentity"); }
void glPushMatrix() { Absent("glPushMatrix"); }
void glPopMatrix() { Absent("glPopMatrix"); }
void glLoadMatrixf(const GLfloat*) { Absent("glLoadMatrixf"); }
void glMultMatrixf(const GLfloat*) { Absent("glMultMatrixf"); }
void glRotatef(GLfloat, GLfloat, GLfloat, GLfloat) { Absent("glRotatef"); }
void glTranslatef(GLfloat, GLfloat, GLfloat) { Absent("glTranslatef"); }
void glScalef(GLfloat, GLfloat, GLfloat) { Absent("glScalef"); }
void glLightfv(GLenum, GLenum, const GLfloat*) { Absent("glLightfv"); }
void glMaterialfv(GLenum, GLenum, const GLfloat*) { Absent("glMaterialfv"); }
void glColorMaterial(GLenum, GLenum) { Absent("glColorMaterial"); }
void glPolygonMode(GLenum, GLenum) { Absent("glPolygonMode"); }
void glProvokingVertex(GLenum) { Absent("glProvokingVertex"); }
void glDrawElementsBaseVertex(GLenum, GLsizei, GLenum, const void*, GLint) { Absent("glDrawElementsBaseVertex"); }
void gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble) { Absent("gluPerspective"); }
void gluLookAt(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) {
  Absent("gluLookAt");
}
GLint gluBuild2DMipmaps(GLenum, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) { Absent("gluBuild2DMipmaps"); }

}  // extern "C"
