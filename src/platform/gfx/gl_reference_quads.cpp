// The reference drawing: one vertex buffer rewritten per frame, one index buffer, one texture and
// one draw call, with no state tracking and no conversion beyond the depth range.
#include "platform/gfx/gl_reference_quads.h"

#include <vector>

#include "platform/gfx/gl_api.h"
#include "platform/gfx/gl_context.h"

namespace platform::gfx {
namespace {

// Offsets into each 36-byte vertex: the position is three floats at 0, the normal (bytes 12 to 23)
// is skipped, the diffuse is one 32-bit colour at 24, and the texture coordinates are two floats
// at 28, ending at 36.
constexpr int kPositionOffset = 0;
constexpr int kDiffuseOffset = 24;
constexpr int kTexCoordOffset = 28;

// While a buffer is bound to GL_ARRAY_BUFFER, the pointer arguments of the array calls are byte
// offsets into that buffer, so offsets travel as pointers.
const void* At(int offset) { return reinterpret_cast<const void*>(static_cast<std::intptr_t>(offset)); }

}  // namespace

GlReferenceQuads::~GlReferenceQuads() {
  // The GL names belong to this context, so it is made current before they are deleted; without a
  // context from Init there is nothing to free.
  if (context_) {
    MakeGlContextCurrent(context_);
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    DestroyGlContext(context_);
  }
}

bool GlReferenceQuads::Init(WindowHandle window, int maxQuads, ReferenceBlend blend) {
  context_ = CreateGlContext(window, GlAcceleration::kAny);
  if (!context_) return false;
  SetGlSwapInterval(context_, 0);
  maxQuads_ = maxQuads;
  int width = 0, height = 0;
  GlDrawableSize(context_, &width, &height);
  glViewport(0, 0, width, height);
  glGenTextures(1, &texture_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex buffer gets room for four vertices per quad but no data yet; 100 quads take 14400
  // bytes, which SetQuads overwrites each frame.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(maxQuads) * 4 * kVertexStride, nullptr, GL_STREAM_DRAW);
  std::vector<GLuint> indices;
  indices.reserve(static_cast<std::size_t>(maxQuads) * 6);
  for (GLuint k = 0; k < static_cast<GLuint>(maxQuads); ++k) {
    // Quad k's four strip-ordered vertices become triangles (0,1,2) and (2,1,3); for k = 1 that
    // gives 4,5,6,6,5,7.
    for (GLuint j : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(4 * k + j);
  }
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);

  // The blend and the fixed states the device's particle draws run under.
  glEnable(GL_BLEND);
  // Add gives destination + source x alpha; reverse subtract gives destination - source x alpha,
  // which darkens.
  glBlendEquation(blend == ReferenceBlend::kAdd ? GL_FUNC_ADD : GL_FUNC_REVERSE_SUBTRACT);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  // These pointers are recorded against the vertex buffer still bound here, and the index buffer
  // stays bound for DrawElements, so later calls need no rebinding.
  glVertexPointer(3, GL_FLOAT, kVertexStride, At(kPositionOffset));
  // Passing GL_BGRA as the size reads the colour's four bytes in B, G, R, A order.
  glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, kVertexStride, At(kDiffuseOffset));
  glTexCoordPointer(2, GL_FLOAT, kVertexStride, At(kTexCoordOffset));
  return true;
}

void GlReferenceQuads::SetTexture(const std::uint32_t* argb, int width, int height) {
  MakeGlContextCurrent(context_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Only level 0 is uploaded, so the minifying filter must not use mipmaps or the texture is
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // With GL_BGRA and the reversed 8_8_8_8 type, each 32-bit word is read as 0xAARRGGBB.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
}

void GlReferenceQuads::SetTransform(const D3DMATRIX& worldViewProjection) {
  MakeGlContextCurrent(context_);
  // Row vectors read as columns give the same product; the depth range 0..1 becomes -1..1.
  const GLfloat depthRange[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, -1, 1};
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(depthRange);
  glMultMatrixf(&worldViewProjection._11);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void GlReferenceQuads::SetQuads(const void* vertices, int quadCount) {
  MakeGlContextCurrent(context_);
  // Counts above the buffer's room are cut to maxQuads_.
  quadCount_ = quadCount < maxQuads_ ? quadCount : maxQuads_;
  // This writes into the vertex buffer bound at Init.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quadCount_) * 4 * kVertexStride, vertices);
}

void GlReferenceQuads::DrawFinished(std::uint32_t clearArgb) {
  MakeGlContextCurrent(context_);
  // Red is bits 16 to 23, green 8 to 15 and blue 0 to 7; 0xFF336699 clears to 0.2, 0.4, 0.6. The
  // alpha byte is ignored.
  const auto channel = [clearArgb](int shift) { return static_cast<float>((clearArgb >> shift) & 0xFF) / 255.0f; };
  glClearColor(channel(16), channel(8), channel(0), 1.0f);
  // glClear respects the depth mask, so writes are enabled just for the clear, then turned off
  // again for the particle draw.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDepthMask(GL_FALSE);
  glDrawElements(GL_TRIANGLES, quadCount_ * 6, GL_UNSIGNED_INT, nullptr);
  // Waits for the GPU so a timing around this call covers the finished drawing.
  glFinish();
}

}  // namespace platform::gfx
