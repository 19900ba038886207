// OpenGL with every entry point declared (the compatibility profile up to 4.x) and GLU: the one
// way to include GL. Outside the platform layer only the OpenGL back-end reaches it.
#pragma once
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
