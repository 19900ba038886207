// Draws from buffers must stay inside them: a draw that would read a vertex or an index past
// the end of its buffer (or before its start) is refused with D3DERR_INVALIDCALL and reads
// nothing, whether it would be gathered with other small draws or sent on its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gl/gl_fixture.h"

using platform::gfx::Device;

namespace {

// Position plus diffuse colour, matching Vertex field for field: three floats then a colour, 16
// bytes per vertex, which is also the stream stride every test uses.
constexpr std::uint32_t kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

struct Vertex {
  float x, y, z;
  D3DCOLOR colour;
};

// Four vertices, a two-triangle strip. The buffer holds exactly these four, so any draw that would
// reach vertex 4 reads past its end.
constexpr Vertex kSquare[4] = {
    {-1, 1, 0, 0xFFFF0000}, {1, 1, 0, 0xFF00FF00}, {-1, -1, 0, 0xFF0000FF}, {1, -1, 0, 0xFFFFFFFF}};

// Each test starts inside a scene, with the square's buffer bound as stream 0 at offset 0 and its
// FVF set. Tests that need indices create and bind them through SetIndexBuffer.
class DrawRanges : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = gltest::CreateDevice(gltest::TestWindow(32, 32));
    ASSERT_NE(device_, nullptr);
    ASSERT_EQ(device_->CreateVertexBuffer(sizeof(kSquare), D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_MANAGED, &vertices_,
                                          nullptr),
              S_OK);
    // Fill cannot stop SetUp on its own: a fatal assertion inside a helper only returns from the
    // helper.
    Fill(vertices_, kSquare, sizeof(kSquare));
    device_->SetFVF(kFvf);
    device_->SetStreamSource(0, vertices_, 0, sizeof(Vertex));
    ASSERT_EQ(device_->BeginScene(), S_OK);
  }
  // The stream and index bindings are cleared before the buffers are released. A test that made no
  // index buffer leaves indices_ null and skips its release.
  void TearDown() override {
    if (!device_) return;
    device_->EndScene();
    device_->SetStreamSource(0, nullptr, 0, 0);
    device_->SetIndices(nullptr);
    if (indices_) indices_->Release();
    vertices_->Release();
    device_->Release();
  }
  // Lock(0, 0, ...) locks the whole buffer, for vertex and index buffers alike.
  template <typename Buffer>
  static void Fill(Buffer* buffer, const void* bytes, std::uint32_t size) {
    void* locked = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &locked, 0), S_OK);
    std::memcpy(locked, bytes, size);
    buffer->Unlock();
  }
  void SetIndexBuffer(const void* bytes, std::uint32_t size, D3DFORMAT format) {
    ASSERT_EQ(device_->CreateIndexBuffer(size, D3DUSAGE_WRITEONLY, format, D3DPOOL_MANAGED, &indices_, nullptr), S_OK);
    Fill(indices_, bytes, size);
    device_->SetIndices(indices_);
  }

  Device* device_ = nullptr;
  platform::gfx::VertexBuffer* vertices_ = nullptr;
  platform::gfx::IndexBuffer* indices_ = nullptr;
};

// Lit draws go to OpenGL on their own; unlit strips and lists are gathered first.
TEST_F(DrawRanges, DrawPrimitiveStaysInsideTheVertexBuffer) {
  // Worked sizes: start 1 with two strip triangles needs vertices 1 to 4; an offset of one vertex
  // leaves three; an offset of 60 leaves 4 bytes, less than one 16-byte vertex. 0xFFFFFFFF plus
  // the count wraps in 32 bits. 0x40000000 triangles need 0xC0000000 vertices, and 16 times that
  // wraps to 0 bytes, so both must still be refused.
  struct Case {
    std::string name;
    D3DPRIMITIVETYPE type;
    std::uint32_t offset, start, primitives;
    HRESULT expected;
  } cases[] = {
      {"the whole strip", D3DPT_TRIANGLESTRIP, 0, 0, 2, S_OK},
      {"the strip from the second vertex", D3DPT_TRIANGLESTRIP, 0, 1, 1, S_OK},
      {"one vertex past the end", D3DPT_TRIANGLESTRIP, 0, 1, 2, D3DERR_INVALIDCALL},
      {"a list past the end", D3DPT_TRIANGLELIST, 0, 2, 1, D3DERR_INVALIDCALL},
      {"a stream offset of one vertex", D3DPT_TRIANGLESTRIP, sizeof(Vertex), 0, 1, S_OK},
      {"a stream offset pushing the strip past the end", D3DPT_TRIANGLESTRIP, sizeof(Vertex), 0, 2,
       D3DERR_INVALIDCALL},
      {"a stream offset inside the last vertex", D3DPT_POINTLIST, sizeof(kSquare) - 4, 0, 1, D3DERR_INVALIDCALL},
      {"a start far past the end", D3DPT_TRIANGLESTRIP, 0, 0xFFFFFFFFu, 1, D3DERR_INVALIDCALL},
      {"many primitives", D3DPT_TRIANGLELIST, 0, 0, 0x40000000u, D3DERR_INVALIDCALL},
  };
  // Both paths must refuse the same cases with the same result.
  for (bool lit : {false, true}) {
    device_->SetRenderState(D3DRS_LIGHTING, lit);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + (lit ? ", lit" : ", unlit"));
      // The offset is set again for every case so that one case's offset does not carry into the
      // next.
      device_->SetStreamSource(0, vertices_, c.offset, sizeof(Vertex));
      EXPECT_EQ(device_->DrawPrimitive(c.type, c.start, c.primitives), c.expected);
    }
  }
}

TEST_F(DrawRanges, DrawIndexedPrimitiveStaysInsideBothBuffers) {
  // Two triangles over the four vertices: 0, 1, 2 and 2, 1, 3.
  const std::uint16_t indices[] = {0, 1, 2, 2, 1, 3};
  SetIndexBuffer(indices, sizeof(indices), D3DFMT_INDEX16);
  struct Case {
    std::string name;
    std::int32_t baseVertex;
    std::uint32_t startIndex, primitives;
    HRESULT expected;
  } cases[] = {
      {"both triangles", 0, 0, 2, S_OK},
      {"the second triangle", 0, 3, 1, S_OK},
      {"indices past the end", 0, 3, 2, D3DERR_INVALIDCALL},
      {"a start far past the end", 0, 0xFFFFFFFFu, 1, D3DERR_INVALIDCALL},
      {"a base vertex moving the first triangle to 1, 2, 3", 1, 0, 1, S_OK},
      {"a base vertex moving index 3 to vertex 4", 1, 0, 2, D3DERR_INVALIDCALL},
      {"a base vertex moving the second triangle to 1, 0, 2", -1, 3, 1, S_OK},
      {"a base vertex moving index 0 to vertex -1", -1, 0, 1, D3DERR_INVALIDCALL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Base vertex, then a minimum index of 0 and 4 vertices, then the start index and count.
    // Starting at index 3 with two triangles needs indices 3 to 8 of 6. With a base of 1, index 3
    // becomes vertex 4; with a base of -1, index 0 becomes vertex -1.
    EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, c.baseVertex, 0, 4, c.startIndex, c.primitives),
              c.expected);
  }
}

TEST_F(DrawRanges, WideIndicesNamingAVertexPastTheEndAreRefused) {
  // The second triangle names vertex 4. Only 32-bit indices can be read here, so the check has to
  // read the wide format.
  const std::uint32_t indices[] = {0, 1, 2, 1, 2, 4};
  SetIndexBuffer(indices, sizeof(indices), D3DFMT_INDEX32);
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 1), S_OK);
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 3, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3DERR_INVALIDCALL);
}

}  // namespace
