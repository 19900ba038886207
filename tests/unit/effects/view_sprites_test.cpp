// Billboards and interface sprites on a recording device: their shared table shape (typed over
// both classes), the vertices each builds, what a later size or position change does, the unlit
// draw that always ends with lighting on, and the boxes of a failed build.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "effects/billboard.h"
#include "effects/user_interface.h"
#include "render/camera.h"
#include "render/device/renderer_dx9.h"
#include "render/vertex_layouts.h"
#include "support/box_recorder.h"
#include "support/recording_manager.h"
#include "support/test_files.h"

namespace {

// Slots in each class's table: Create hands out 0 to 49 in order, and an object constructed once
// all fifty are taken gets index -1 and stays outside the table.
constexpr int kTableSize = 50;
// A path relative to the working directory, which is why the failed-build test can make this load
// fail by moving into an empty scratch directory.
constexpr const char* kSpriteTexture = "data/TEXTURE/demo_icon.png";

// What differs between the two classes for the shared tests.
template <typename T>
struct Kind;

template <>
struct Kind<CBillboard> {
  // The box text expected when the vertex buffer cannot be made, printed after the "[vertex buffer
  // ERROR!!] " prefix.
  static constexpr const char* kMakeVertexText = "Make Vertex Process Error !! \n Code : Billboard line 227";
  static HRESULT Init(CBillboard* billboard) {
    // Static because the billboard reads this position again at every draw (see the facing test),
    // so it has to outlive every billboard these tests make.
    static Vector3 followed;
    return billboard->Init(&followed, 2.0f, 1.0f);
  }
};

template <>
struct Kind<CUserInterface> {
  static constexpr const char* kMakeVertexText = "Make Vertex Process Error !! \n Code : userinterface line 227";
  static HRESULT Init(CUserInterface* sprite) {
    // A local is enough for the interface sprite: its vertices are fixed by Init and later changes
    // never move it (see SpriteNeverMovesOrResizesAfterInit).
    const Vector3 place;
    return sprite->Init(&place, 1.0f, 1.0f, kSpriteTexture);
  }
};

// Counts what the table operations call on it; a table operation must never reach an object
// it does not hold.
template <typename T>
class Counting : public T {
 public:
  // The counter lives outside the object, so a deletion done by ReleaseAll can still be counted
  // after the object is gone.
  explicit Counting(int* deleted) : deleted_(deleted) {}
  ~Counting() override { ++*deleted_; }
  // Each override counts first and then forwards to the real class, so the sprite still builds,
  // updates and draws as usual.
  void Uninit() override {
    ++uninits;
    T::Uninit();
  }
  void Update() override {
    ++updates;
    T::Update();
  }
  void Draw() override {
    ++draws;
    T::Draw();
  }
  int uninits = 0, updates = 0, draws = 0;

 private:
  int* deleted_;
};

// The manager is started before boxes_ is made, so the boxes that boxes_ records come only from
// the test itself.
class ViewSpritesTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    RecordingManagerTest::SetUp();
    StartManagerWithoutSceneQuietly();
    boxes_ = std::make_unique<BoxRecorder>();
  }
  // The sprite tables and the camera registry are class-wide, so each test's leftovers are
  // released here, before the manager is torn down.
  void TearDown() override {
    CBillboard::ReleaseAll();
    CUserInterface::ReleaseAll();
    ReleaseAllCameras();
    boxes_.reset();
    RecordingManagerTest::TearDown();
  }
  // The four vertices of the buffer the last draw used.
  std::vector<VERTEX_3D> DrawnQuad() const {
    // The bytes of the stream bound for the most recent draw, which for these sprites is their own
    // four-vertex buffer.
    const std::vector<std::uint8_t>& bytes = recording::RecordingDevice::BytesOf(device_->BoundStream());
    std::vector<VERTEX_3D> quad(4);
    EXPECT_EQ(bytes.size(), sizeof(VERTEX_3D) * 4);
    // The copy is bounded by the real size, so a buffer of the wrong size fails the expectation
    // above without reading past its end.
    std::memcpy(quad.data(), bytes.data(), std::min(bytes.size(), sizeof(VERTEX_3D) * 4));
    return quad;
  }
  static void ExpectCorners(const std::vector<VERTEX_3D>& quad, float left, float right, float top, float bottom,
                            float z, const std::string& what) {
    // The order a two-triangle strip uses: top left, top right, bottom left, bottom right.
    const float expected[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    for (int v = 0; v < 4; ++v) {
      EXPECT_FLOAT_EQ(quad[v].x, expected[v][0]) << what << " vertex " << v;
      EXPECT_FLOAT_EQ(quad[v].y, expected[v][1]) << what << " vertex " << v;
      EXPECT_FLOAT_EQ(quad[v].z, z) << what << " vertex " << v;
    }
  }
  // Rows are applied to row vectors, so the translation sits in the fourth row (_41, _42, _43).
  static void ExpectTranslation(const D3DMATRIX& world, const Vector3& at, const std::string& what) {
    EXPECT_FLOAT_EQ(world._41, at.x) << what;
    EXPECT_FLOAT_EQ(world._42, at.y) << what;
    EXPECT_FLOAT_EQ(world._43, at.z) << what;
  }
  // A camera like the demo's, made current by Set.
  static void SetCamera() {
    // Eye at (3, 20, -30) looking at (0, 2, 10): a view that is neither straight nor centred, so
    // an identity matrix could not pass the facing checks by chance.
    CreateCamera("test")->SetDefault()->SetView(Vector3(3, 20, -30), Vector3(0, 2, 10), Vector3(0, 1, 0))->Set();
  }

  std::unique_ptr<BoxRecorder> boxes_;
};

template <typename T>
class SpriteTableTest : public ViewSpritesTest {};

using SpriteKinds = ::testing::Types<CBillboard, CUserInterface>;
// Each TYPED_TEST below runs once for CBillboard and once for CUserInterface.
TYPED_TEST_SUITE(SpriteTableTest, SpriteKinds);

TYPED_TEST(SpriteTableTest, FindAnswersTheFirstRegisteredOfEqualNamesAndCutsLongNames) {
  struct Case {
    const char* what;
    std::vector<const char*> created;  // in slot order
    int deleteSlot;                    // deleted before the query; -1 for none
    const char* query;
    int found;  // slot of the answer, -1 for none
  } cases[] = {
      {"first of two", {"tank", "tower", "tank"}, -1, "tank", 0},
      {"the later one once the first is gone", {"tank", "tower", "tank"}, 0, "tank", 2},
      {"exact case", {"Tank"}, -1, "tank", -1},
      {"no prefix match", {"tankMarker"}, -1, "tank", -1},
      {"never created", {"tank"}, -1, "flag", -1},
      {"fifteen characters kept", {"fifteen_chars_x"}, -1, "fifteen_chars_x", 0},
      {"a sixteenth is cut", {"sixteen_chars_xy"}, -1, "sixteen_chars_x", 0},
      {"not found by its full name", {"sixteen_chars_xy"}, -1, "sixteen_chars_xy", -1},
      {"null name", {"tank"}, -1, nullptr, -1},
  };
  // Each case ends with ReleaseAll, so the next case again fills slots from 0 and made[i] is slot
  // i.
  for (const auto& c : cases) {
    std::vector<TypeParam*> made;
    for (const char* name : c.created) made.push_back(TypeParam::Create(name));
    if (c.deleteSlot >= 0) {
      // Deleting an object frees its slot, so the second "tank" in slot 2 becomes the first match.
      delete made[c.deleteSlot];
      made[c.deleteSlot] = nullptr;
    }
    TypeParam* found = TypeParam::Find(c.query);
    EXPECT_EQ(found, c.found < 0 ? nullptr : made[c.found]) << c.what;
    if (found) {
      // The answer's own index matches its slot, which checks Find against the table and not only
      // the pointer.
      EXPECT_EQ(found->GetIndex(), c.found) << c.what;
    }
    TypeParam::ReleaseAll();
  }
}

TYPED_TEST(SpriteTableTest, ReleaseAllEmptiesEverySlotAndUninitsEachObjectOnce) {
  int deleted = 0;
  std::vector<Counting<TypeParam>*> made;
  for (int i = 0; i < 3; ++i) {
    made.push_back(new Counting<TypeParam>(&deleted));
    // Counting objects register themselves when constructed, so the table holds all three before
    // ReleaseAll runs.
    ASSERT_EQ(Kind<TypeParam>::Init(made.back()), S_OK);
  }
  TypeParam::ReleaseAll();
  // Each object was deleted exactly once through the virtual destructor: for example, three made
  // gives deleted == 3, with no double delete.
  EXPECT_EQ(deleted, 3);
  EXPECT_EQ(TypeParam::Find(""), nullptr);
  // Every slot is free again: fifty newcomers take slots 0 to 49.
  for (int slot = 0; slot < kTableSize; ++slot) EXPECT_EQ(TypeParam::Create("again")->GetIndex(), slot);
  TypeParam::ReleaseAll();
  EXPECT_EQ(TypeParam::Find("again"), nullptr);
  // Releasing and re-creating raised no boxes.
  EXPECT_EQ(this->boxes_->Lines(), "");
}

TYPED_TEST(SpriteTableTest, TheFiftyFirstIsUnregisteredAndNoTableOperationReachesIt) {
  int deleted = 0;
  std::vector<Counting<TypeParam>*> registered;
  // These fifty take every slot, 0 to 49.
  for (int i = 0; i < kTableSize; ++i) registered.push_back(new Counting<TypeParam>(&deleted));
  for (Counting<TypeParam>* object : registered) Kind<TypeParam>::Init(object);
  auto* outsider = new Counting<TypeParam>(&deleted);
  EXPECT_EQ(outsider->GetIndex(), -1);
  EXPECT_EQ(Kind<TypeParam>::Init(outsider), S_OK) << "it works on its own";
  // The registered objects share this name, so Find answers the holder of slot 0 and never the
  // outsider.
  EXPECT_EQ(TypeParam::Find(outsider->GetName()), registered[0]) << "found by name: only the registered one";

  TypeParam::UpdateAll();
  TypeParam::DrawAll();
  for (int i = 0; i < kTableSize; ++i) {
    EXPECT_EQ(registered[i]->updates, 1) << i;
    EXPECT_EQ(registered[i]->draws, 1) << i;
  }
  TypeParam::ReleaseAll();
  EXPECT_EQ(deleted, kTableSize);
  // UpdateAll, DrawAll and ReleaseAll touched only table slots: the outsider has no counts and was
  // not deleted.
  EXPECT_EQ(outsider->updates + outsider->draws + outsider->uninits, 0);
  EXPECT_EQ(TypeParam::Create("next")->GetIndex(), 0) << "the outsider took no slot";
  // No table owns the outsider, so the test deletes it by hand; that is the fifty-first deletion.
  delete outsider;
  EXPECT_EQ(deleted, kTableSize + 1);
}

TYPED_TEST(SpriteTableTest, ADrawIsUnlitAndLeavesLightingOnWhateverItWasBefore) {
  TypeParam* made = TypeParam::Create("lit");
  ASSERT_EQ(Kind<TypeParam>::Init(made), S_OK);
  TypeParam* empty = TypeParam::Create("empty");  // never initialised: no buffer to draw
  this->SetCamera();
  for (std::uint32_t before : {0u, 1u}) {
    // The state is set through the device, so the draw has to reset it itself: with before = 0 the
    // draw records lighting 0 and the state ends at 1, and with before = 1 it ends the same way.
    GetDeviceDX9()->SetRenderState(D3DRS_LIGHTING, before);
    this->device_->draws.clear();
    made->Draw();
    ASSERT_EQ(this->device_->draws.size(), 1u) << before;
    EXPECT_EQ(this->device_->draws[0].type, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(this->device_->draws[0].primitives, 2u);
    EXPECT_EQ(this->device_->draws[0].fvf, FVF_VERTEX_3D);
    EXPECT_NE(this->device_->draws[0].texture, "null");
    EXPECT_EQ(this->device_->draws[0].render[D3DRS_LIGHTING], 0u) << before;
    EXPECT_EQ(this->device_->state.render[D3DRS_LIGHTING], 1u) << before;

    // Set again before the empty object's draw, so the check below shows that even a draw with no
    // buffer turns lighting back on.
    GetDeviceDX9()->SetRenderState(D3DRS_LIGHTING, before);
    empty->Draw();
    EXPECT_EQ(this->device_->draws.size(), 1u) << "nothing to draw without a buffer";
    EXPECT_EQ(this->device_->state.render[D3DRS_LIGHTING], 1u) << before;
  }
}

TYPED_TEST(SpriteTableTest, AFailedBuildShowsItsBoxThenTheCodeAndStops) {
  // 0x80004005 is the value of E_FAIL, which the build returns below.
  const std::string codeBox = "[Tarkvane!! ver1.01] ErrorCode : 0x80004005\n";
  // The recording device fails this call, so Init stops at the vertex buffer.
  this->device_->failing.insert("CreateVertexBuffer");
  EXPECT_EQ(Kind<TypeParam>::Init(TypeParam::Create("noBuffer")), E_FAIL);
  // The two boxes in order, the step's own box and then the code box, with nothing about a texture
  // after them.
  EXPECT_EQ(this->boxes_->Lines(),
            std::string("[vertex buffer ERROR!!] ") + Kind<TypeParam>::kMakeVertexText + "\n" + codeBox)
      << "no texture is loaded after a failed buffer";
  this->device_->failing.clear();

  // A fresh recorder, so only the boxes from the texture attempt appear in it.
  const BoxRecorder texture;
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::create_directories(test_files::ScratchDir() / "no_data");
  std::filesystem::current_path(test_files::ScratchDir() / "no_data");
  TypeParam* untextured = TypeParam::Create("noTexture");
  const HRESULT hr = Kind<TypeParam>::Init(untextured);
  // Restored straight after Init, before any assertion, so the rest of this test and later tests
  // run from the usual directory.
  std::filesystem::current_path(home);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(texture.Lines(), "[TEXTURE LOAD ERROR!!] テクスチャファイルの読み込みに失敗しました!\n" + codeBox);
  this->device_->draws.clear();
  // A failed texture load still leaves a usable buffer: the quad is drawn with no texture bound.
  untextured->Draw();
  ASSERT_EQ(this->device_->draws.size(), 1u) << "it still draws, untextured";
  EXPECT_EQ(this->device_->draws[0].texture, "null");
}

TEST_F(ViewSpritesTest, BillboardQuadFollowsWidthAndHeightFromTheNextUpdate) {
  Vector3 followed;
  CBillboard* billboard = CBillboard::Create("marker");
  ASSERT_EQ(billboard->Init(&followed, 2.0f, 1.0f), S_OK);
  billboard->Draw();
  const std::vector<VERTEX_3D> built = DrawnQuad();
  // A width of 2 and a height of 1 are centred on the origin: x runs from -1 to 1 and y from 0.5
  // down to -0.5, at z 0.
  ExpectCorners(built, -1.0f, 1.0f, 0.5f, -0.5f, 0.0f, "built");
  const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(built[v].diffuse, 0xFFFFFFFFu) << v;
    EXPECT_EQ(built[v].u, uv[v][0]) << v;
    EXPECT_EQ(built[v].v, uv[v][1]) << v;
    EXPECT_EQ(built[v].nx + built[v].ny + built[v].nz, 3.0f) << v;
  }
  billboard->SetWidth(4.0f);
  billboard->SetHeight(3.0f);
  billboard->Draw();
  // SetWidth and SetHeight take effect only when the vertices are rebuilt, and a draw alone does
  // not rebuild them.
  ExpectCorners(DrawnQuad(), -1.0f, 1.0f, 0.5f, -0.5f, 0.0f, "before the update");
  CBillboard::UpdateAll();
  billboard->Draw();
  // After UpdateAll the new size shows: width 4 gives x of ±2, and height 3 gives y of ±1.5.
  ExpectCorners(DrawnQuad(), -2.0f, 2.0f, 1.5f, -1.5f, 0.0f, "after the update");
}

TEST_F(ViewSpritesTest, BillboardFacesTheCameraAtTheFollowedPositionAsItIsAtTheDraw) {
  SetCamera();
  // The rotation part of the inverted view, which the billboard's world must copy so that the quad
  // faces the camera.
  const Matrix facing = GetViewInverseRotation();
  Vector3 followed(1.0f, 2.0f, 3.0f);
  CBillboard* billboard = CBillboard::Create("marker");
  ASSERT_EQ(billboard->Init(&followed, 1.0f, 1.0f), S_OK);
  for (const Vector3& at : {Vector3(1.0f, 2.0f, 3.0f), Vector3(-4.0f, 7.5f, 12.0f)}) {
    followed = at;  // no update between: the draw reads the position itself
    device_->draws.clear();
    billboard->Draw();
    ASSERT_EQ(device_->draws.size(), 1u);
    const D3DMATRIX& world = device_->draws[0].world;
    // The translation is the followed position as it is at the draw, with no update in between.
    ExpectTranslation(world, at, "follows");
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        EXPECT_FLOAT_EQ(world.m[row][column], facing(row, column)) << row << "," << column;
      }
    }
    // The world used for the draw is the same one GetWorld returns, byte for byte.
    EXPECT_EQ(std::memcmp(&world, &billboard->GetWorld(), sizeof world), 0) << "kept in the billboard";
  }
}

TEST_F(ViewSpritesTest, SpriteIsBuiltOnceInViewSpaceAtItsDepthPlusOne) {
  struct Case {
    const char* what;
    Vector3 place;
    float width, height;
    float left, right, top, bottom, z;
  } cases[] = {
      {"unit at depth 0", {0, 0, 0}, 1, 1, -0.5f, 0.5f, 0.5f, -0.5f, 1},
      {"unit at depth 9: ten times as large", {0, 0, 9}, 1, 1, -5, 5, 5, -5, 10},
      {"off centre at depth 1", {0.5f, -0.25f, 1}, 0.5f, 0.25f, 0.5f, 1.5f, -0.25f, -0.75f, 2},
  };
  SetCamera();
  for (const Case& c : cases) {
    CUserInterface* sprite = CUserInterface::Create(c.what);
    ASSERT_EQ(sprite->Init(&c.place, c.width, c.height, kSpriteTexture), S_OK);
    EXPECT_FLOAT_EQ(sprite->GetScale(), c.place.z + 1) << c.what;
    device_->draws.clear();
    sprite->Draw();
    ExpectCorners(DrawnQuad(), c.left, c.right, c.top, c.bottom, c.z, c.what);
    // The place now lives in the vertices alone: the world is the camera's own.
    const Matrix camera = GetViewInverse();
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        EXPECT_FLOAT_EQ(device_->draws[0].world.m[row][column], camera(row, column)) << c.what;
      }
    }
  }
}

TEST_F(ViewSpritesTest, SpriteNeverMovesOrResizesAfterInit) {
  SetCamera();
  const Vector3 place(0.25f, 0.25f, 1.0f);
  CUserInterface* sprite = CUserInterface::Create("panel");
  ASSERT_EQ(sprite->Init(&place, 0.5f, 0.5f, kSpriteTexture), S_OK);
  // Neither these calls nor the UpdateAll below rebuild the sprite.
  sprite->SetWidth(3.0f);
  sprite->SetHeight(2.0f);
  for (int tick = 0; tick < 2; ++tick) {
    CUserInterface::UpdateAll();
    device_->draws.clear();
    CUserInterface::DrawAll();
    // Place (0.25, 0.25, 1) and size 0.5 at scale 2: the centre is (0.5, 0.5) with half-sizes of
    // 0.5, so x and y span 0 to 1 at z 2.
    ExpectCorners(DrawnQuad(), 0.0f, 1.0f, 1.0f, 0.0f, 2.0f, "tick " + std::to_string(tick));
    const Matrix camera = GetViewInverse();
    // The camera's own position, taken from row 3 of the inverse view.
    ExpectTranslation(device_->draws[0].world, Vector3(camera(3, 0), camera(3, 1), camera(3, 2)),
                      "the camera's own place");
  }
}

}  // namespace
