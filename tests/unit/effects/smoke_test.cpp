// The smoke pool on a recording device: emission and its random numbers, the burst the title
// world makes, its quads and indices, the reverse-subtract draw and its restores, fading out,
// the full pool, and failures with their boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "effects/smoke.h"
#include "platform/window/message_box.h"
#include "render/vertex_layouts.h"
#include "support/box_recorder.h"
#include "support/recording_manager.h"
#include "testing/d3d9_names.h"

namespace {

using Lines = std::vector<std::string>;

// The manager starts without a scene, and the log and labels are reset just before Init, so the
// names in the log start at vb1, ib2 and tex3.
class SmokeTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    RecordingManagerTest::SetUp();
    StartManagerWithoutScene();
    log_->clear();
    device_->RestartLabels();
    smoke_->Init();
    std::srand(1234);  // the same particles on every run
  }
  void TearDown() override {
    smoke_->Uninit();
    RecordingManagerTest::TearDown();
  }
  void Burst(int count, const Vector3& position) {
    for (int i = 0; i < count; ++i) smoke_->Emit(position);
  }
  // Draws and keeps the bound vertex and index buffers.
  void Draw() {
    log_->clear();
    device_->draws.clear();
    smoke_->Draw();
    vertices_ = device_->BoundStream();
    indices_ = device_->BoundIndices();
  }
  const VERTEX_3D* Quad(int k) const {
    return reinterpret_cast<const VERTEX_3D*>(recording::RecordingDevice::BytesOf(vertices_).data()) + 4 * k;
  }
  std::uint32_t Index(int i) const {
    std::uint32_t index = 0;
    // The index buffer is INDEX32, so index i sits at byte 4 * i; memcpy reads it without needing
    // alignment.
    std::memcpy(&index, recording::RecordingDevice::BytesOf(indices_).data() + 4 * i, 4);
    return index;
  }

  std::unique_ptr<CSmoke> smoke_ = std::make_unique<CSmoke>();
  platform::gfx::VertexBuffer* vertices_ = nullptr;
  platform::gfx::IndexBuffer* indices_ = nullptr;
};

TEST_F(SmokeTest, InitFreesThePoolAndBuildsBothBuffersAndTheTexture) {
  EXPECT_EQ(smoke_->CountLiving(), 0);
  // Init leaves free entries with size 30 and theta at a quarter turn, as entries 0 and 9 show.
  EXPECT_EQ(smoke_->GetParticle(0).size, 30.0f);
  EXPECT_FLOAT_EQ(smoke_->GetParticle(9).theta, 1.5707964f);
  // Worked: 98304 bytes is 4096 quads × 6 indices × 4 bytes, and 589824 is 4096 quads × 4 vertices
  // × 36 bytes.
  const Lines created = {"CreateVertexBuffer(589824,WRITEONLY,XYZ|NORMAL|DIFFUSE|TEX1,MANAGED)",
                         "CreateIndexBuffer(98304,WRITEONLY,INDEX32,MANAGED)"};
  Lines creations;
  for (const std::string& line : *log_) {
    if (line.rfind("Create", 0) == 0 && line.find("Buffer(") != std::string::npos) creations.push_back(line);
  }
  EXPECT_EQ(creations, created);
  Draw();
  EXPECT_TRUE(device_->draws.empty()) << "nothing alive";
  for (int k : {0, 4095}) {
    const std::uint32_t q = 4 * static_cast<std::uint32_t>(k);
    // Quad k uses vertices 4k to 4k+3 as two triangles, (0,1,2) and (2,1,3); entries 0 and 4095
    // check both ends of the index buffer.
    const std::uint32_t expected[6] = {q, q + 1, q + 2, q + 2, q + 1, q + 3};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(Index(6 * k + j), expected[j]) << k << "," << j;
  }
}

TEST_F(SmokeTest, EmitTakesItsRandomNumbersInOrder) {
  std::srand(99);
  int r[11];
  // Reseeding with the same value replays the rand results Emit takes, so each field can be
  // matched to the draw it used.
  for (int& value : r) value = std::rand();
  std::srand(99);
  smoke_->Emit(Vector3(1, 2, 3));
  const SmokeParticle& p = smoke_->GetParticle(0);
  // Worked: nearOne gives 1 ± 0.1 in steps of 0.001, angle gives -3.14 to 3.13 in hundredths, and
  // tone gives 0 to 0.98 in steps of 0.02.
  auto nearOne = [](int v) { return 1.0f + static_cast<float>(v % 200 - 100) * 0.001f; };
  auto angle = [](int v) { return static_cast<float>(v % 628 - 314) * 0.01f; };
  auto tone = [](int v) { return static_cast<float>(v % 50) * 0.02f; };
  EXPECT_EQ(p.position.x, 1.0f);
  EXPECT_EQ(p.position.z, 3.0f);
  EXPECT_EQ(p.speed.y, 0.5f);
  // The speed factors take draws 0 to 2 in z, y, x order, the angles take 3 and 4, and the colour
  // takes 5 to 7 in blue, green, red order.
  EXPECT_EQ(p.speedFactor.x, nearOne(r[2]));
  EXPECT_EQ(p.speedFactor.y, nearOne(r[1]));
  EXPECT_EQ(p.speedFactor.z, nearOne(r[0]));
  EXPECT_EQ(p.theta, angle(r[3]));
  EXPECT_EQ(p.phi, angle(r[4]));
  EXPECT_EQ(p.colour, Color(tone(r[7]), tone(r[6]), tone(r[5]), 1.0f));
  // Size runs from 5 to 104 and life from 200 to 299; each colour step is its channel divided by
  // life, so every channel nears 0 as life runs out.
  EXPECT_EQ(p.size, static_cast<float>(r[8] % 100 + 5));
  EXPECT_EQ(p.life, r[9] % 100 + 200);
  EXPECT_FLOAT_EQ(p.colourStep.a, 1.0f / static_cast<float>(p.life));
  EXPECT_FLOAT_EQ(p.colourStep.r, p.colour.r / static_cast<float>(p.life));
  EXPECT_EQ(p.age, 0);
}

TEST_F(SmokeTest, BurstOfAThousandIsDrawnInOneReverseSubtractCallThatRestores) {
  Burst(1000, Vector3(0, 0, 15));
  // Each emission takes the next free entry, so 1000 emissions fill entries 0 to 999 and leave
  // entry 1000 free.
  EXPECT_NE(smoke_->GetParticle(999).life, 0);
  EXPECT_EQ(smoke_->GetParticle(1000).life, 0);
  EXPECT_EQ(smoke_->CountLiving(), 1000);
  smoke_->Update();
  // Update lists the living particles, and that list's count is what Draw uses.
  EXPECT_EQ(smoke_->GetActiveCount(), 1000);
  Draw();
  // Reverse-subtracted from the scene, unlit and without depth writes; the engine's blending again after.
  ASSERT_EQ(device_->draws.size(), 1u);
  EXPECT_EQ(recording::RenderStates(device_->draws[0].render, {D3DRS_LIGHTING, D3DRS_BLENDOP, D3DRS_SRCBLEND,
                                                               D3DRS_DESTBLEND, D3DRS_ZWRITEENABLE}),
            (Lines{"LIGHTING=0", "BLENDOP=REVSUBTRACT", "SRCBLEND=SRCALPHA", "DESTBLEND=ONE", "ZWRITEENABLE=0"}));
  EXPECT_EQ(recording::RenderStates(device_->state.render, {D3DRS_BLENDOP, D3DRS_DESTBLEND, D3DRS_ZWRITEENABLE}),
            (Lines{"BLENDOP=ADD", "DESTBLEND=INVSRCALPHA", "ZWRITEENABLE=1"}));
  // Its bindings come before it.
  Lines calls;
  std::copy_if(log_->begin(), log_->end(), std::back_inserter(calls),
               [](const std::string& call) { return call.rfind("SetRenderState(", 0) != 0; });
  // Worked: 1000 listed quads draw as 4000 vertices and 2000 triangles in one indexed call, after
  // the world transform, the 36-byte stream, the FVF, the indices and the texture are bound.
  EXPECT_EQ(calls,
            (Lines{"SetTransform(WORLD)", "SetStreamSource(0,vb1,0,36)", "SetFVF(XYZ|NORMAL|DIFFUSE|TEX1)",
                   "SetIndices(ib2)", "SetTexture(0,tex3)", "DrawIndexedPrimitive(TRIANGLELIST,0,0,4000,0,2000)"}));
  // Half a turn about y: local (x, y, z) lands on (-x, y, -z).
  const D3DMATRIX& world = device_->draws[0].world;
  const float halfTurn[4][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(world.m[r][c], halfTurn[r][c], 1e-6f) << r << "," << c;
  }
}

TEST_F(SmokeTest, QuadsFollowTheListedParticlesInPoolOrder) {
  Burst(50, Vector3(0, 0, 15));
  Draw();  // binds the vertex buffer for reading
  const int updates = 250;  // lives are 200 to 299: some entries are free by now, some not
  for (int n = 0; n < updates; ++n) smoke_->Update();
  // A particle was listed in every update it lived through, so the last list is the entries
  // whose age is the number of updates.
  std::vector<int> listed;
  for (int i = 0; i < 50; ++i) {
    if (smoke_->GetParticle(i).age == updates) listed.push_back(i);
  }
  ASSERT_GT(listed.size(), 0u);
  // A last listed index beyond the list's size means lower entries were freed, so the checks below
  // show quads are packed in list order, not by pool index.
  ASSERT_GT(listed.back() + 1, static_cast<int>(listed.size())) << "freed entries should leave gaps";
  ASSERT_EQ(smoke_->GetActiveCount(), static_cast<int>(listed.size()));
  const float corners[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}};
  for (std::size_t k = 0; k < listed.size(); ++k) {
    const SmokeParticle& p = smoke_->GetParticle(listed[k]);
    for (int v = 0; v < 4; ++v) {
      SCOPED_TRACE(std::to_string(k) + "," + std::to_string(v));
      const VERTEX_3D& vertex = Quad(static_cast<int>(k))[v];
      // Vertices sit at the particle's position offset by ±size on x and y, with z set to
      // position.z − size; the corners run (-1,-1), (1,-1), (-1,1), (1,1) with matching u,v.
      EXPECT_FLOAT_EQ(vertex.x, p.position.x + corners[v][0] * p.size);
      EXPECT_FLOAT_EQ(vertex.y, p.position.y + corners[v][1] * p.size);
      EXPECT_FLOAT_EQ(vertex.z, p.position.z - p.size);
      EXPECT_EQ(vertex.u, corners[v][2]);
      EXPECT_EQ(vertex.v, corners[v][3]);
      EXPECT_EQ(vertex.nx, 0.0f);
      EXPECT_EQ(vertex.ny, 0.0f);
      EXPECT_EQ(vertex.nz, 0.0f);
      EXPECT_EQ(vertex.diffuse, p.colour.ToARGB());
    }
  }
}

TEST_F(SmokeTest, BurstFadesOutWithinThreeHundredUpdatesWithAlphaAndColoursClamped) {
  Burst(1000, Vector3(0, 0, 15));
  Draw();  // binds the vertex buffer for reading
  int negativeChannels = 0;
  for (int update = 1; update <= 300; ++update) {
    smoke_->Update();
    for (int k = 0, i = 0; i < 1000; ++i) {
      const SmokeParticle& p = smoke_->GetParticle(i);
      // Alpha never drops below 0 at any point in the run, for any entry.
      ASSERT_GE(p.colour.a, 0.0f) << update << "," << i;
      if (p.age != update) continue;  // not listed in this update
      // k counts listed particles in pool order, matching the packing shown above, so Quad(k) is
      // particle i's quad.
      const D3DCOLOR packed = Quad(k++)[0].diffuse;
      const float channels[3] = {p.colour.r, p.colour.g, p.colour.b};
      for (int c = 0; c < 3; ++c) {
        if (channels[c] >= 0.0f) continue;
        ++negativeChannels;
        // A channel just below 0 packs to 0 instead of wrapping; the shift picks red at bit 16,
        // green at 8 and blue at 0.
        EXPECT_EQ((packed >> (16 - 8 * c)) & 0xFF, 0u) << update << "," << i;
      }
    }
  }
  EXPECT_GT(negativeChannels, 0) << "the run should reach colours just below 0";
  // Lives are at most 299, so 300 updates free every entry; with nothing listed, Draw makes no
  // draw call.
  EXPECT_EQ(smoke_->CountLiving(), 0);
  EXPECT_EQ(smoke_->GetActiveCount(), 0);
  Draw();
  EXPECT_TRUE(device_->draws.empty());
}

TEST_F(SmokeTest, FullPoolIgnoresAFurtherEmit) {
  Burst(CSmoke::kParticleCount, Vector3(1, 1, 1));
  ASSERT_EQ(smoke_->CountLiving(), CSmoke::kParticleCount);
  std::vector<SmokeParticle> before;
  for (int i = 0; i < CSmoke::kParticleCount; ++i) before.push_back(smoke_->GetParticle(i));
  smoke_->Emit(Vector3(100, 100, 100));
  for (int i = 0; i < CSmoke::kParticleCount; ++i) {
    ASSERT_EQ(std::memcmp(&before[i], &smoke_->GetParticle(i), sizeof(SmokeParticle)), 0) << i;
  }
  smoke_->Update();
  EXPECT_EQ(smoke_->GetActiveCount(), CSmoke::kParticleCount);
  Draw();
  // Worked: the full 4096 entries draw as 16384 vertices and 8192 triangles in a single call.
  EXPECT_NE(std::find(log_->begin(), log_->end(), "DrawIndexedPrimitive(TRIANGLELIST,0,0,16384,0,8192)"), log_->end());
}

TEST_F(SmokeTest, FailuresShowTheirBoxAndAMissingBufferLeavesTheDeviceAlone) {
  // Each case makes one creation call fail during Init and gives the box it must show, the device
  // calls the next Update makes, and whether Draw still draws.
  const struct Case {
    const char* failing;
    RecordedBox box;
    std::size_t updateCalls;  // the lock and unlock of the vertex buffer, when there is one
    bool draws;
  } cases[] = {
      {"CreateTexture",
       {"ポリゴンファイルが読み込めません\n", "ERROR[ ro_sumi ]", platform::MB_OK | platform::MB_ICONWARNING},
       2,
       true},
      {"CreateVertexBuffer", {"バッファへの書き込みに失敗しました!!", "vertex buffer ERROR!!", platform::MB_OK}, 0, false},
      {"CreateIndexBuffer",
       {"Indexへの書き込みに失敗しました!!", "ERROR[ ro_sumi ]", platform::MB_OK | platform::MB_ICONWARNING},
       2,
       false},
  };
  // A failed texture still draws, but untextured; a failed vertex buffer leaves Update with no
  // lock and Draw with no device call; a failed index buffer still updates the vertices but Draw
  // makes no device call.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    device_->failing = {c.failing};
    {
      // The recorder is scoped to Init, so it collects only the boxes that Init shows.
      BoxRecorder boxes;
      smoke_->Init();
      EXPECT_EQ(boxes.boxes(), std::vector<RecordedBox>{c.box});
    }
    device_->failing.clear();
    Burst(10, Vector3());
    log_->clear();
    smoke_->Update();
    EXPECT_EQ(log_->size(), c.updateCalls);
    // Emission and listing work without the buffers; only the device calls differ from case to
    // case.
    EXPECT_EQ(smoke_->GetActiveCount(), 10);
    Draw();
    ASSERT_EQ(device_->draws.size(), c.draws ? 1u : 0u);
    if (c.draws) {
      EXPECT_EQ(device_->draws[0].texture, "null");
    }
    if (!c.draws) {
      EXPECT_TRUE(log_->empty());
    }
  }
}

TEST_F(SmokeTest, ParticleOutsideThePoolReadsAsFree) {
  Burst(1, Vector3());
  // A negative index, one past the end and a far larger index each read back as a free entry with
  // life 0.
  for (int i : {-1, CSmoke::kParticleCount, 1 << 30}) EXPECT_EQ(smoke_->GetParticle(i).life, 0) << i;
}

}  // namespace
