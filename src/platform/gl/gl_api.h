// OpenGL with every entry point declared (the compatibility profile up to 4.x) and GLU: the one
// way to include GL. Outside the platform layer only the OpenGL back-end reaches it.
//
// Code outside the platform (the back-end, the testing library, tests) calls the fixed-function
// entry points it uses by their OpenGL names, and those names land in the platform's immediate
// layer: OpenGL's own on a compatibility context, the layer's program on a core or ES one. The
// platform library itself (TARKVANE_GL_PLATFORM) keeps OpenGL's functions.
#pragma once
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#ifndef TARKVANE_GL_PLATFORM
#include "platform/gl/immediate/immediate_gl.h"
#define glBegin ::platform::gfx::immediate::Begin
#define glEnd ::platform::gfx::immediate::End
#define glVertex3f ::platform::gfx::immediate::Vertex3f
#define glNormal3f ::platform::gfx::immediate::Normal3f
#define glTexCoord2f ::platform::gfx::immediate::TexCoord2f
#define glColor3f ::platform::gfx::immediate::Color3f
#define glColor4f ::platform::gfx::immediate::Color4f
#define glMatrixMode ::platform::gfx::immediate::MatrixMode
#define glLoadIdentity ::platform::gfx::immediate::LoadIdentity
#define glPushMatrix ::platform::gfx::immediate::PushMatrix
#define glPopMatrix ::platform::gfx::immediate::PopMatrix
#define glLoadMatrixf ::platform::gfx::immediate::LoadMatrixf
#define glMultMatrixf ::platform::gfx::immediate::MultMatrixf
#define glRotatef ::platform::gfx::immediate::Rotatef
#define glTranslatef ::platform::gfx::immediate::Translatef
#define glScalef ::platform::gfx::immediate::Scalef
#define gluPerspective ::platform::gfx::immediate::Perspective
#define gluLookAt ::platform::gfx::immediate::LookAt
#define glLightfv ::platform::gfx::immediate::Lightfv
#define glMaterialfv ::platform::gfx::immediate::Materialfv
#define glColorMaterial ::platform::gfx::immediate::ColorMaterial
#define glEnable ::platform::gfx::immediate::Enable
#define glDisable ::platform::gfx::immediate::Disable
#define glIsEnabled ::platform::gfx::immediate::IsEnabled
#define glGetBooleanv ::platform::gfx::immediate::GetBooleanv
#define glGetFloatv ::platform::gfx::immediate::GetFloatv
#define glGetDoublev ::platform::gfx::immediate::GetDoublev
#define gluBuild2DMipmaps ::platform::gfx::immediate::Build2DMipmaps
#define glPolygonMode ::platform::gfx::immediate::PolygonMode
#endif
