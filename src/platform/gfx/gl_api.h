// OpenGL with every entry point declared (the compatibility profile up to 4.x): the one way the
// platform layer includes GL.
#pragma once
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
