// Vertex and index buffers on a recording device: device calls, counts, failure boxes and the
// factory's renderer kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "render/index_buffer.h"
#include "render/device/index_buffer_dx9.h"
#include "render/device/renderer_dx9.h"
#include "render/vertex_buffer.h"
#include "render/device/vertex_buffer_dx9.h"
#include "support/box_recorder.h"
#include "support/recording_manager.h"

using Lines = std::vector<std::string>;
using BuffersTest = RecordingManagerTest;

// Each expected call's byte size is the count times 36 whatever the format: 4 vertices give 144
// and 10 line vertices give 360. The call string also carries the usage, the FVF flags and the
// pool as the recording device logs them.
TEST_F(BuffersTest, VertexBufferOccupies36BytesPerVertexOfAnyLayout) {
  StartManager();
  struct Case {
    std::uint32_t format;
    std::int32_t count;
    const char* call;
  } cases[] = {
      {FVF_VERTEX_3D, 4, "CreateVertexBuffer(144,WRITEONLY,XYZ|NORMAL|DIFFUSE|TEX1,MANAGED)"},
      {FVF_VERTEX_2D, 4, "CreateVertexBuffer(144,WRITEONLY,XYZRHW|DIFFUSE|TEX1,MANAGED)"},
      {FVF_VERTEX_LINE, 10, "CreateVertexBuffer(360,WRITEONLY,XYZ|DIFFUSE,MANAGED)"},
  };
  for (const Case& c : cases) {
    VertexBuffer* buffer = VertexBuffer::CreateBuffer();
    ASSERT_NE(buffer, nullptr);
    // A fresh buffer reports zero vertices until Create succeeds.
    EXPECT_EQ(buffer->GetCount(), 0);
    // Clearing the log right before Create leaves exactly the one creation call to compare
    // against.
    log_->clear();
    EXPECT_TRUE(buffer->Create(c.format, c.count));
    EXPECT_EQ(*log_, Lines{c.call});
    EXPECT_EQ(buffer->GetCount(), c.count);
    // Each case releases its buffer, so the next case starts from a new object.
    buffer->Release();
  }
}

TEST_F(BuffersTest, VertexBufferLocksBindsAndReleases) {
  StartManager();
  log_->clear();
  // Restarting the labels makes the buffer created next appear as vb1 in the expected log.
  device_->RestartLabels();
  VertexBuffer* buffer = VertexBuffer::CreateBuffer();
  ASSERT_TRUE(buffer->Create(FVF_VERTEX_3D, 2));
  VERTEX_3D* vertices = nullptr;
  ASSERT_EQ(buffer->Lock(&vertices), S_OK);
  // Writing through the locked pointer checks that Lock handed back memory that holds at least two
  // vertices.
  vertices[1] = VERTEX_3D{1, 2, 3, 0, 1, 0, 0xFF102030u, 0.5f, 0.25f};
  EXPECT_EQ(buffer->Unlock(), S_OK);
  // Set binds a stride of 36 and Set2D a stride of 28, yet both log the same 3D FVF, as the
  // expected log records.
  buffer->Set();
  buffer->Set2D();
  buffer->Release();
  EXPECT_EQ(*log_, (Lines{"CreateVertexBuffer(72,WRITEONLY,XYZ|NORMAL|DIFFUSE|TEX1,MANAGED)", "vb1.Lock(0,0,0)",
                          "vb1.Unlock()", "SetStreamSource(0,vb1,0,36)", "SetFVF(XYZ|NORMAL|DIFFUSE|TEX1)",
                          "SetStreamSource(0,vb1,0,28)", "SetFVF(XYZ|NORMAL|DIFFUSE|TEX1)", "vb1.Release()"}));
}

// VERTEX_3D is laid out as x, y, z, three normal floats, diffuse, u and v, so z lands at byte 8
// (after x at 0 and y at 4) and diffuse at byte 24 (six floats of 4 bytes), nine 4-byte fields in
// all for 36 bytes.
TEST_F(BuffersTest, VertexBufferHasTheLayoutsBytes) {
  StartManager();
  platform::gfx::VertexBuffer* raw = nullptr;
  ASSERT_EQ(GetDeviceDX9()->CreateVertexBuffer(36, 0, FVF_VERTEX_3D, D3DPOOL_MANAGED, &raw, nullptr), S_OK);
  void* bytes = nullptr;
  raw->Lock(0, 0, &bytes, 0);
  const VERTEX_3D vertex{1, 2, 3, 0, 1, 0, 0xFF102030u, 0.5f, 0.25f};
  std::memcpy(bytes, &vertex, sizeof(vertex));
  raw->Unlock();
  // BytesOf exposes what the recording device stored for the raw buffer, so the layout is read
  // back rather than assumed.
  const auto& stored = recording::RecordingDevice::BytesOf(raw);
  float z = 0;
  std::uint32_t diffuse = 0;
  std::memcpy(&z, stored.data() + 8, 4);
  std::memcpy(&diffuse, stored.data() + 24, 4);
  EXPECT_EQ(z, 3.0f);
  EXPECT_EQ(diffuse, 0xFF102030u);
  raw->Release();
}

TEST_F(BuffersTest, FailedCreateShowsOneBoxReturnsFalseAndReleasesWithoutDeviceCalls) {
  StartManager();
  // The recording device refuses every call named here, so both creations below fail at the
  // device.
  device_->failing = {"CreateVertexBuffer", "CreateIndexBuffer"};
  struct Case {
    const char* caption;
    const char* text;
    std::function<bool()> createAndRelease;
  } cases[] = {
      {VertexBufferDX9::kFailureCaption, VertexBufferDX9::kFailureText,
       [] {
         VertexBuffer* buffer = VertexBuffer::CreateBuffer();
         const bool created = buffer->Create(FVF_VERTEX_3D, 4);
         // A refused creation leaves the count at zero.
         EXPECT_EQ(buffer->GetCount(), 0);
         buffer->Release();
         return created;
       }},
      {IndexBufferDX9::kFailureCaption, IndexBufferDX9::kFailureText,
       [] {
         IndexBuffer* buffer = IndexBuffer::CreateBuffer();
         const bool created = buffer->Create(6);
         EXPECT_EQ(buffer->GetCount(), 0);
         buffer->Release();
         return created;
       }},
  };
  for (const Case& c : cases) {
    log_->clear();
    // A new recorder per case keeps one case's boxes out of the other's count.
    const BoxRecorder boxes;
    EXPECT_FALSE(c.createAndRelease());
    EXPECT_EQ(boxes.Count(c.caption, c.text), 1) << c.caption;
    // Release of a buffer that was never created adds no device call, so the log holds only the
    // refused creation.
    EXPECT_EQ(log_->size(), 1u) << "only the refused creation reached the device";
  }
}

// Negative counts fail with the same box as a device refusal, but the empty log shows the device
// is never asked.
TEST_F(BuffersTest, CountsThatCannotBeBuffersFailLikeARefusal) {
  StartManager();
  for (std::int32_t count : {-1, -100}) {
    log_->clear();
    const BoxRecorder boxes;
    VertexBuffer* vertices = VertexBuffer::CreateBuffer();
    IndexBuffer* indices = IndexBuffer::CreateBuffer();
    EXPECT_FALSE(vertices->Create(FVF_VERTEX_3D, count));
    EXPECT_FALSE(indices->Create(count));
    EXPECT_EQ(boxes.Count(VertexBufferDX9::kFailureCaption, VertexBufferDX9::kFailureText), 1);
    EXPECT_EQ(boxes.Count(IndexBufferDX9::kFailureCaption, IndexBufferDX9::kFailureText), 1);
    EXPECT_TRUE(log_->empty());
    vertices->Release();
    indices->Release();
  }
}

TEST_F(BuffersTest, IndexBufferHolds16BitIndices) {
  StartManager();
  log_->clear();
  device_->RestartLabels();
  IndexBuffer* buffer = IndexBuffer::CreateBuffer();
  EXPECT_EQ(buffer->GetCount(), 0);
  ASSERT_TRUE(buffer->Create(6));
  EXPECT_EQ(buffer->GetCount(), 6);
  std::uint16_t* indices = nullptr;
  ASSERT_EQ(buffer->Lock(&indices), S_OK);
  indices[5] = 0xFFFF;
  buffer->Unlock();
  buffer->Set();
  buffer->Release();
  EXPECT_EQ(*log_, (Lines{"CreateIndexBuffer(12,WRITEONLY,INDEX16,MANAGED)", "ib1.Lock(0,0,0)", "ib1.Unlock()",
                          "SetIndices(ib1)", "ib1.Release()"}));
}

// Among these kinds only DX9 yields a vertex buffer, while the index buffer factory returns an
// object for all three.
TEST_F(BuffersTest, FactoryFollowsTheRendererKind) {
  StartManager();
  struct Case {
    RendererKind kind;
    bool vertexBuffer;
  } cases[] = {{kRendererDX9, true}, {kRendererDX9Unserved, false}, {kRendererOpenGL, false}};
  for (const Case& c : cases) {
    *Manager::GetRendererKind() = c.kind;
    VertexBuffer* vertices = VertexBuffer::CreateBuffer();
    EXPECT_EQ(vertices != nullptr, c.vertexBuffer) << c.kind;
    if (vertices) vertices->Release();
    IndexBuffer* indices = IndexBuffer::CreateBuffer();  // no kind test
    EXPECT_NE(indices, nullptr) << c.kind;
    indices->Release();
  }
  *Manager::GetRendererKind() = kRendererDX9;
}
