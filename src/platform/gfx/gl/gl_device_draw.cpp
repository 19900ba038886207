// The OpenGL device's draws: checked against the buffers they read, small ones batched, memory
// vertices and indices streamed; on ES, draws it has no fill, shade or base vertex for rewritten.
#include "platform/gfx/gl/gl_device.h"

#include <algorithm>
#include <numeric>

#include "platform/gfx/gl/gl_buffers.h"
#include "platform/gfx/gl/gl_state_values.h"
#include "platform/gfx/gl/gl_texture.h"
#include "platform/gfx/gl/shader/es_primitives.h"
#include "platform/gfx/release_and_clear.h"
#include "platform/gl/gl_work.h"

namespace platform::gfx {

// Hands the draw to the observer first, with the state, the stage 0 texture only when stage 0's
// colour op is enabled, and whether it goes to the back buffer. It then applies the pipeline state
// and binds the texture and sampler only when stage 0 both has a texture and samples it.
bool GlDevice::PrepareDraw(ObservedDraw draw) {
  if (observer_) {
    draw.state = &state_;
    draw.texture = state_.stage[0][D3DTSS_COLOROP] != D3DTOP_DISABLE ? textures_[0] : nullptr;
    draw.intoBackBuffer = target_ == backBuffer_;
    observer_->Drawn(draw);
  }
  GlTexture* texture = textures_[0];
  // False means the draw is skipped; every caller still returns S_OK.
  if (!pipeline_->Apply(state_, layout_, texture != nullptr)) return false;
  if (!texture || state_.stage[0][D3DTSS_COLOROP] == D3DTOP_DISABLE) return true;
  texture->Bind();
  texture->ApplySampler(state_.sampler[0]);
  return true;
}

// The format is part of the cached binding because a new layout needs the arrays sent again even
// when buffer, base and stride are the same.
void GlDevice::BindArrays(GLuint buffer, std::uintptr_t base, std::uint32_t stride) {
  const ArrayBinding binding{buffer, base, stride, state_.fvf};
  if (binding == arrays_) return;
  arrays_ = binding;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  pipeline_->SendVertexArrays(layout_, base, stride);
}

void GlDevice::BindMemoryVertices(const std::uint8_t* vertices, std::uint32_t count, std::uint32_t stride) {
  // Here the pipeline reads client memory, so buffer 0 is bound and the base is the vertices' own
  // address.
  if (pipeline_->ReadsMemory()) {
    BindArrays(0, reinterpret_cast<std::uintptr_t>(vertices), stride);
    return;
  }
  // The last vertex reads its format's size, whatever the stride.
  const std::size_t bytes = static_cast<std::size_t>(count - 1) * stride + layout_.stride;
  // The stream buffer keeps its name: the binding stays right without sending the arrays again.
  const GLuint buffer = streamVertices_.Fill(vertices, bytes);
  BindArrays(buffer, 0, stride);
}

// Draws 32-bit indices held in CPU memory, either read straight from memory or first copied into
// the index stream.
void GlDevice::DrawMemoryIndices(GLenum mode, const std::uint32_t* indices, std::uint32_t count) {
  const void* at = indices;
  if (pipeline_->ReadsMemory()) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);  // index buffers bind again when used
  } else {
    streamIndices_.Fill(indices, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    // With the indices streamed, the pointer argument becomes an offset of zero into the bound
    // element buffer.
    at = nullptr;
  }
  glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT, at);
}

// Issues a draw whose arrays are already bound. On ES, when the fill or shade mode needs a
// rewrite, the draw is rewritten into rewritten_ and drawn from memory indices.
void GlDevice::DrawBound(D3DPRIMITIVETYPE type, const std::uint32_t* indices, std::uint32_t first,
                         std::uint32_t count) {
  const std::uint32_t fill = state_.render[D3DRS_FILLMODE];
  const std::uint32_t shade = state_.render[D3DRS_SHADEMODE];
  if (kind_ == DeviceKind::kEs && NeedsEsRewrite(fill, shade)) {
    if (!indices) {
      // A non-indexed draw gets an index sequence first; with first 5 and count 3 it is 5, 6, 7.
      sequence_.resize(count);
      std::iota(sequence_.begin(), sequence_.end(), first);
      indices = sequence_.data();
    }
    const D3DPRIMITIVETYPE list = RewriteForEs(type, fill, shade, indices, count, &rewritten_);
    DrawMemoryIndices(PrimitiveMode(list), rewritten_.data(), static_cast<std::uint32_t>(rewritten_.size()));
    return;
  }
  if (indices) {
    DrawMemoryIndices(PrimitiveMode(type), indices, count);
  } else {
    glDrawArrays(PrimitiveMode(type), static_cast<GLint>(first), static_cast<GLsizei>(count));
  }
}

// Copies count indices from the index buffer into sequence_, each with baseVertex added. The sum
// is taken in 64 bits; IndexedDrawFits has already rejected any result below zero. For example,
// index 10 with base -4 gives 6.
const std::uint32_t* GlDevice::IndicesInMemory(std::int32_t baseVertex, std::uint32_t startIndex,
                                               std::uint32_t count) {
  sequence_.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    sequence_[i] = static_cast<std::uint32_t>(static_cast<std::int64_t>(indices_->IndexAt(startIndex + i)) + baseVertex);
  }
  return sequence_.data();
}

// A run of one draw is drawn with its own type and world matrix. A longer run is one indexed
// triangle list whose positions are already in world space, so it is drawn under the identity
// matrix.
void GlDevice::FlushBatch() {
  if (batch_.Empty()) return;
  if (batch_.Single()) {
    DrawFromMemory(batch_.SingleType(), batch_.SingleVertices(), nullptr, batch_.SingleCount(),
                   batch_.Stride(), batch_.SingleWorld());
  } else {
    DrawFromMemory(D3DPT_TRIANGLELIST, batch_.Vertices(), batch_.Indices(), batch_.IndexCount(), batch_.Stride(),
                   IdentityMatrix());
  }
  batch_.Clear();
}

void GlDevice::DrawFromMemory(D3DPRIMITIVETYPE type, const std::uint8_t* vertices, const std::uint32_t* indices,
                              std::uint32_t count, std::uint32_t stride, const D3DMATRIX& world) {
  // The world matrix is swapped only for this draw, and the pipeline is told both times, so the
  // device's own world state is left unchanged.
  const D3DMATRIX current = state_.world;
  state_.world = world;
  pipeline_->TransformChanged(D3DTS_WORLD);
  ObservedDraw draw{.type = type, .vertices = vertices, .vertexCount = indices ? 0 : count, .stride = stride};
  if (indices) {
    draw.indices = reinterpret_cast<const std::uint8_t*>(indices);
    draw.indexWidth = 4;
    draw.indexCount = count;
  }
  if (PrepareDraw(draw)) {
    // An indexed draw needs every vertex up to the largest index; for indices {0, 2, 1, 3} that is
    // 4 vertices.
    const std::uint32_t vertexCount = indices ? *std::max_element(indices, indices + count) + 1 : count;
    BindMemoryVertices(vertices, vertexCount, stride);
    DrawBound(type, indices, 0, count);
  }
  state_.world = current;
  pipeline_->TransformChanged(D3DTS_WORLD);
}

// A vertex reads a stride's worth of the stream, or its format's size when the stride is
// shorter, so the last vertex must fit whole.
bool GlDevice::StreamHolds(std::int64_t first, std::int64_t last) const {
  const std::uint64_t size = stream_->GetSize();
  const std::uint64_t vertexBytes = std::max(streamStride_, layout_.stride);
  // This also fails when not even one vertex fits after the stream offset.
  if (first < 0 || last < first || streamOffset_ + vertexBytes > size) return false;
  // With a zero stride, every vertex reads the same bytes, and the check above has already passed
  // them.
  if (streamStride_ == 0) return true;
  // For example, size 100, offset 4, stride 16 and a 12-byte format give vertexBytes 16 and (100 -
  // 4 - 16) / 16 = 5. Vertex 5 spans bytes 84 to 100.
  return static_cast<std::uint64_t>(last) <= (size - streamOffset_ - vertexBytes) / streamStride_;
}

bool GlDevice::IndexedDrawFits(std::int32_t baseVertex, std::uint32_t startIndex, std::uint32_t count) const {
  // The sum is taken in 64 bits so a large start cannot wrap past the check. The check also keeps
  // the loop bound below from overflowing.
  if (static_cast<std::uint64_t>(startIndex) + count > indices_->IndexCount()) return false;
  std::uint32_t low = UINT32_MAX;
  std::uint32_t high = 0;
  for (std::uint32_t i = startIndex; i < startIndex + count; ++i) {
    const std::uint32_t index = indices_->IndexAt(i);
    low = std::min(low, index);
    high = std::max(high, index);
  }
  // For example, indices from 3 to 9 with base -2 check vertices 1 to 7, while base -5 gives a
  // first vertex of -2 and the draw is rejected.
  return StreamHolds(static_cast<std::int64_t>(low) + baseVertex, static_cast<std::int64_t>(high) + baseVertex);
}

void GlDevice::BeforeTextureWrite() {
  // Another thread never touches the context: the drawing thread may have it current.
  if (std::this_thread::get_id() != drawingThread_) return;
  GlWork work(context_, "LockRect");
  // Queued draws still sample the texture when they are flushed, so they are sent before its
  // contents change.
  FlushBatch();
}

HRESULT GlDevice::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount) {
  GlWork work(context_, __func__);
  const std::uint32_t vertices = VertexCountOf(type, primitiveCount);
  if (vertices == 0 || !stream_ || layout_.positionSize == 0) return D3DERR_INVALIDCALL;
  // The start vertex is widened so that start plus count cannot wrap.
  if (!StreamHolds(startVertex, static_cast<std::int64_t>(startVertex) + vertices - 1)) return D3DERR_INVALIDCALL;
  const std::uint8_t* first = stream_->Bytes() + streamOffset_ + static_cast<std::size_t>(startVertex) * streamStride_;
  // Small draws wait (copied) while only the world matrix changes between them.
  if (GlDrawBatch::Accepts(type, vertices, layout_, streamStride_, state_.render[D3DRS_LIGHTING] != 0, state_.world)) {
    batch_.Add(first, streamStride_, type, vertices, state_.world);
    return S_OK;
  }
  // Queued draws are sent first so that draws reach OpenGL in the order they were made.
  FlushBatch();
  if (!PrepareDraw({.type = type, .vertices = first, .vertexCount = vertices, .stride = streamStride_})) return S_OK;
  BindArrays(stream_->Prepare(), streamOffset_, streamStride_);
  // The arrays begin at the stream offset, so startVertex is passed as the first vertex.
  DrawBound(type, nullptr, startVertex, vertices);
  return S_OK;
}

// The two unnamed arguments are ignored; the vertex range is worked out from the indices
// themselves.
HRESULT GlDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex, std::uint32_t,
                                       std::uint32_t, std::uint32_t startIndex, std::uint32_t primitiveCount) {
  GlWork work(context_, __func__);
  const std::uint32_t count = VertexCountOf(type, primitiveCount);
  if (count == 0 || !stream_ || !indices_ || layout_.positionSize == 0) return D3DERR_INVALIDCALL;
  if (!IndexedDrawFits(baseVertexIndex, startIndex, count)) return D3DERR_INVALIDCALL;
  FlushBatch();
  const bool prepared = PrepareDraw({.type = type,
               .vertices = stream_->Bytes() + streamOffset_,
               .vertexCount = streamStride_ ? (stream_->GetSize() - streamOffset_) / streamStride_ : 0,
               .stride = streamStride_,
               .indices = indices_->Bytes() + static_cast<std::size_t>(startIndex) * indices_->IndexWidth(),
               .indexWidth = indices_->IndexWidth(),
               .indexCount = count,
               .baseVertex = baseVertexIndex});
  if (!prepared) return S_OK;
  const bool wide = indices_->GetFormat() == D3DFMT_INDEX32;
  const GLenum indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  // With an index buffer bound, this is a byte offset into it, not a pointer.
  const auto* first = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(startIndex) * indices_->IndexWidth());
  if (kind_ != DeviceKind::kEs) {
    BindArrays(stream_->Prepare(), streamOffset_, streamStride_);
    indices_->Bind();
    glDrawElementsBaseVertex(PrimitiveMode(type), static_cast<GLsizei>(count), indexType, first, baseVertexIndex);
    return S_OK;
  }
  // ES has no base-vertex draw: the arrays start at the base vertex instead, or, for a base
  // before the buffer's start, the indices are moved in memory; so are indices ES rewrites.
  const bool rewrite = NeedsEsRewrite(state_.render[D3DRS_FILLMODE], state_.render[D3DRS_SHADEMODE]);
  if (baseVertexIndex < 0 || rewrite) {
    BindArrays(stream_->Prepare(), streamOffset_, streamStride_);
    DrawBound(type, IndicesInMemory(baseVertexIndex, startIndex, count), 0, count);
    return S_OK;
  }
  // For example, base 10 and stride 20 start the arrays 200 bytes further on, so index 0 reads
  // vertex 10.
  BindArrays(stream_->Prepare(), streamOffset_ + static_cast<std::uintptr_t>(baseVertexIndex) * streamStride_,
             streamStride_);
  indices_->Bind();
  glDrawElements(PrimitiveMode(type), static_cast<GLsizei>(count), indexType, first);
  return S_OK;
}

HRESULT GlDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                  std::uint32_t stride) {
  GlWork work(context_, __func__);
  const std::uint32_t count = VertexCountOf(type, primitiveCount);
  if (count == 0 || !vertices || layout_.positionSize == 0) return D3DERR_INVALIDCALL;
  FlushBatch();
  if (PrepareDraw({.type = type, .vertices = static_cast<const std::uint8_t*>(vertices), .vertexCount = count, .stride = stride})) {
    BindMemoryVertices(static_cast<const std::uint8_t*>(vertices), count, stride);
    DrawBound(type, nullptr, 0, count);
  }
  // The stream source is unset after a draw from user memory, so later stream draws return
  // D3DERR_INVALIDCALL until a stream is set again.
  ReleaseAndClear(stream_);
  streamOffset_ = streamStride_ = 0;
  return S_OK;
}

}  // namespace platform::gfx
