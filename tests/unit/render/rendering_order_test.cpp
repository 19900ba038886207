// The rendering order's recipes on a recording device (binding order, primitive type and count,
// world transform), the renderers that feed it, and its single registered instance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/index_buffer.h"
#include "render/mesh_renderer.h"
#include "render/rendering_order.h"
#include "render/device/rendering_order_dx9.h"
#include "render/device/texturedx9_interface.h"
#include "render/vertex_buffer.h"
#include "support/recording_manager.h"

using Lines = std::vector<std::string>;

namespace {

// Start restarts the labels before it loads the texture, so the texture is tex1 and buffers
// created later start at vb2.
class RenderingOrderTest : public RecordingManagerTest {
 protected:
  // After the manager's start: numbered resources from 1, an empty log, a loaded texture (tex1).
  void Start() {
    StartManager();
    device_->RestartLabels();
    // The path is resolved from the working directory the tests run in.
    ASSERT_TRUE(texture_.Load("data/TEXTURE/field.jpg"));
    log_->clear();
  }
  void TearDown() override {
    // The texture is released before the base teardown stops the manager.
    texture_.Release();
    RecordingManagerTest::TearDown();
  }
  // A buffer of FVF_VERTEX_3D vertices, recorded as XYZ|NORMAL|DIFFUSE|TEX1 with a 36-byte stride.
  static VertexBuffer* Vertices(std::int32_t count) {
    VertexBuffer* buffer = VertexBuffer::CreateBuffer();
    EXPECT_TRUE(buffer->Create(FVF_VERTEX_3D, count));
    return buffer;
  }

  TextureDX9Interface texture_;
};

using Recipe = void (RenderingOrder::*)(VertexBuffer*, TextureInterface*, const Matrix*);

}  // namespace

// A strip of n vertices draws n−2 triangles, a fan n−2 and a list n/3 rounded down; 7 listed
// vertices give 2, and 2 strip vertices give 0, so nothing is drawn.
TEST_F(RenderingOrderTest, VertexRecipesBindThenDrawTheirPrimitiveCount) {
  Start();
  RenderingOrder* order = RenderingOrder::Get();
  struct Case {
    const char* name;
    Recipe recipe;
    std::int32_t vertices;
    const char* draw;  // null: too few vertices for one primitive, nothing drawn
  } cases[] = {
      {"strip of 4", &RenderingOrder::DrawStrip, 4, "DrawPrimitive(TRIANGLESTRIP,0,2)"},
      {"fan of 5", &RenderingOrder::DrawFan, 5, "DrawPrimitive(TRIANGLEFAN,0,3)"},
      {"list of 7", &RenderingOrder::DrawList, 7, "DrawPrimitive(TRIANGLELIST,0,2)"},
      {"list of 3", &RenderingOrder::DrawList, 3, "DrawPrimitive(TRIANGLELIST,0,1)"},
      {"strip of 2", &RenderingOrder::DrawStrip, 2, nullptr},
      {"fan of 0", &RenderingOrder::DrawFan, 0, nullptr},
      {"list of 2", &RenderingOrder::DrawList, 2, nullptr},
  };
  Matrix world;
  world.Translate({5, 6, 7});
  for (const Case& c : cases) {
    // Labels restart for each case so every new buffer is vb1; the texture keeps its tex1 label.
    device_->RestartLabels();
    VertexBuffer* buffer = Vertices(c.vertices);
    log_->clear();
    (order->*c.recipe)(buffer, &texture_, &world);
    // Every recipe sets the world, stream, vertex format and texture in this order, even when no
    // primitive follows.
    Lines expected = {"SetTransform(WORLD)", "SetStreamSource(0,vb1,0,36)", "SetFVF(XYZ|NORMAL|DIFFUSE|TEX1)",
                      "SetTexture(0,tex1)"};
    if (c.draw) expected.push_back(c.draw);
    EXPECT_EQ(*log_, expected) << c.name;
    // A y-translation of 6 shows the case's world matrix reached the device.
    EXPECT_EQ(device_->state.world._42, 6.0f) << c.name;
    buffer->Release();
  }
}

TEST_F(RenderingOrderTest, NoWorldMatrixKeepsThePreviousOne) {
  Start();
  VertexBuffer* buffer = Vertices(4);
  Matrix world;
  world.Translate({1, 2, 3});
  RenderingOrder::Get()->DrawStrip(buffer, &texture_, &world);
  log_->clear();
  // A null world matrix sets no transform, so the fan is drawn with the strip's translation
  // (1,2,3).
  RenderingOrder::Get()->DrawFan(buffer, &texture_, nullptr);
  EXPECT_EQ(std::count(log_->begin(), log_->end(), "SetTransform(WORLD)"), 0);
  ASSERT_EQ(device_->draws.size(), 2u);
  EXPECT_EQ(device_->draws[1].world._41, 1.0f);
  EXPECT_EQ(device_->draws[1].world._43, 3.0f);
  buffer->Release();
}

TEST_F(RenderingOrderTest, RenderersHandTheirOwnersCurrentResources) {
  Start();
  // With 121 vertices and 238 indices, the indexed strip has 238 − 2 = 236 triangles; the buffers
  // are vb2 and ib3 because the texture took label 1.
  VertexBuffer* vertices = Vertices(121);
  IndexBuffer* indices = IndexBuffer::CreateBuffer();
  ASSERT_TRUE(indices->Create(238));
  TextureInterface* texture = &texture_;
  Matrix world;
  world.Translate({0, 9, 0});
  // The renderers keep the addresses of their owner's pointers, so they draw whatever the owner
  // holds at the time.
  MeshRendererEX field(&vertices, &indices, &texture, &world);
  MeshRenderer strip(&vertices, &texture, nullptr);

  log_->clear();
  field.Draw();
  // The indexed renderer sets the texture before the stream, while the plain strip below sets it
  // after.
  EXPECT_EQ(*log_, (Lines{"SetTransform(WORLD)", "SetTexture(0,tex1)", "SetStreamSource(0,vb2,0,36)",
                          "SetFVF(XYZ|NORMAL|DIFFUSE|TEX1)", "SetIndices(ib3)",
                          "DrawIndexedPrimitive(TRIANGLESTRIP,0,0,121,0,236)"}));

  // The owner swaps its texture for none: stage 0 is unbound, the strip drawn all the same.
  texture = nullptr;
  log_->clear();
  strip.Draw();
  // 121 strip vertices make 119 triangles.
  EXPECT_EQ(*log_, (Lines{"SetStreamSource(0,vb2,0,36)", "SetFVF(XYZ|NORMAL|DIFFUSE|TEX1)", "SetTexture(0,null)",
                          "DrawPrimitive(TRIANGLESTRIP,0,119)"}));
  // The strip passed no world matrix, so the field's translation of 9 is still in place.
  EXPECT_EQ(device_->state.world._42, 9.0f);
  vertices->Release();
  indices->Release();
}

TEST_F(RenderingOrderTest, OneOrderIsRegisteredAndASecondDoesNotReplaceIt) {
  Start();
  RenderingOrder* registered = RenderingOrder::Get();
  ASSERT_NE(dynamic_cast<RenderingOrderDX9*>(registered), nullptr) << "the manager made it";
  // Constructing a second order neither replaces the registered one nor clears it when deleted.
  auto* second = new RenderingOrderDX9();
  EXPECT_EQ(RenderingOrder::Get(), registered);
  delete second;
  EXPECT_EQ(RenderingOrder::Get(), registered);
  // CreateDX9 returns the order already registered rather than making another.
  EXPECT_EQ(RenderingOrder::CreateDX9(), registered);

  RenderingOrder::ReleaseOrder();
  EXPECT_EQ(RenderingOrder::Get(), nullptr);
  // Without an order the renderers draw nothing.
  VertexBuffer* vertices = Vertices(4);
  TextureInterface* texture = &texture_;
  log_->clear();
  // With no order registered, Draw makes no device calls.
  MeshRenderer(&vertices, &texture, nullptr).Draw();
  EXPECT_TRUE(log_->empty());
  vertices->Release();
  // After ReleaseOrder, CreateDX9 makes and returns a new order.
  EXPECT_NE(RenderingOrder::CreateDX9(), nullptr);
}
