// Scene installation and immediate changes, including a change made from inside a scene, and
// the refusal of a scene written for the other back-end than the running one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/render_context.h"
#include "scene/null_scene.h"
#include "scene/scene_manager.h"
#include "scene/gl_test/scene_sample.h"
#include "support/log_recorder.h"

namespace {

// Records every scene's calls in order, across scenes.
std::vector<std::string> gLog;

class LoggingScene : public Scene {
 public:
  explicit LoggingScene(std::string name, Scene* next = nullptr, RendererKind kind = kRendererDX9)
      : name_(std::move(name)), next_(next), kind_(kind) {}
  ~LoggingScene() override { gLog.push_back(name_ + ".delete"); }
  void Init() override { gLog.push_back(name_ + ".Init"); }
  void Uninit() override { gLog.push_back(name_ + ".Uninit"); }
  void Update() override {
    gLog.push_back(name_ + ".Update");
    if (next_) {
      // ChangeScene deletes this scene before it returns (a.delete is logged before b.Init), so no
      // member may be touched afterwards.
      SceneManager::ChangeScene(next_);
      return;  // this scene is gone now
    }
  }
  void Draw() override { gLog.push_back(name_ + ".Draw"); }
  RendererKind GetRendererKind() const override { return kind_; }

 private:
  std::string name_;
  Scene* next_;
  RendererKind kind_;
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    manager_ = SceneManager::Create();
  }
  // One tick as the manager runs it.
  void Tick() {
    // GetScene is read again for Draw, so a change made during Update is drawn by the new scene in
    // the same tick.
    manager_->GetScene()->Update();
    manager_->GetScene()->Draw();
  }
  std::unique_ptr<SceneManager> manager_;
};

TEST_F(SceneManagerTest, ChangeFromOwnUpdateHandsTheRestOfTheTickToTheNewScene) {
  // SetScene initialises "a" straight away; "b" gets Init only when "a" hands over to it.
  manager_->SetScene(new LoggingScene("a", new LoggingScene("b")));
  Tick();
  // The new scene runs Init and then Draw in the tick where the change happened, with no Update.
  const std::vector<std::string> expected = {"a.Init", "a.Update", "a.Uninit", "a.delete", "b.Init", "b.Draw"};
  EXPECT_EQ(gLog, expected);
}

TEST_F(SceneManagerTest, DestroyingItDeletesOnlyTheCurrentSceneAndTheSingleton) {
  manager_->SetScene(new LoggingScene("a"));
  SceneManager::ChangeScene(new LoggingScene("b"));
  SceneManager::ChangeScene(new LoggingScene("c"));
  gLog.clear();
  manager_.reset();
  // Only "c" is still current, because each earlier change already deleted the scene it replaced.
  EXPECT_EQ(gLog, (std::vector<std::string>{"c.Uninit", "c.delete"}));
  EXPECT_EQ(SceneManager::Get(), nullptr);
}

TEST_F(SceneManagerTest, ByKindUsesTheTableAndIgnoresEmptyOrOutOfRangeKinds) {
  manager_->SetScene(new LoggingScene("a"));
  // The last table kind has no entry, and -1 and kSceneKindCount fall outside the table; all three
  // are ignored without touching "a".
  const SceneKind lastEmpty = SceneManager::kSceneKindCount - 1;
  for (SceneKind kind : {lastEmpty, SceneKind{-1}, SceneKind{SceneManager::kSceneKindCount}}) {
    SceneManager::ChangeSceneByKind(kind);
  }
  EXPECT_EQ(gLog, std::vector<std::string>{"a.Init"});
  SceneKind nullKind = 0;
  // Kind 0 installs the null scene and deletes "a".
  SceneManager::ChangeSceneByKind(nullKind);
  EXPECT_NE(dynamic_cast<NullScene*>(manager_->GetScene()), nullptr);
  EXPECT_EQ(gLog.back(), "a.delete");
}

// The renderer is chosen for the first scene; a scene of the other back-end would issue its calls
// into a context that is not its own.
TEST_F(SceneManagerTest, AChangeToASceneOfTheOtherBackEndIsRefusedAndLogged) {
  const struct Case {
    RendererKind running, scene;
    bool refused;
  } cases[] = {
      {kRendererDX9, kRendererOpenGL, true},         {kRendererOpenGL, kRendererDX9, true},
      {kRendererDX9Unserved, kRendererOpenGL, true}, {kRendererDX9, kRendererDX9, false},
      {kRendererDX9Unserved, kRendererDX9, false},   {kRendererOpenGL, kRendererOpenGL, false},
      {kNoRenderer, kRendererOpenGL, false},  // nothing runs yet: every scene fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "running " << c.running << ", scene " << c.scene);
    RendererKind running = c.running;
    // Publishes a pointer to the local kind, or null for kNoRenderer; it is withdrawn at the end
    // of each case.
    RenderContext::Publish(nullptr, c.running == kNoRenderer ? nullptr : &running);
    // Scene "a" takes the running kind, so installing it is never refused.
    manager_->SetScene(new LoggingScene("a", nullptr, c.running));
    gLog.clear();
    const LogRecorder log;
    SceneManager::ChangeScene(new LoggingScene("b", nullptr, c.scene));
    // A refused scene is deleted without Init, and the current scene keeps running untouched.
    const std::vector<std::string> refused = {"b.delete"};
    const std::vector<std::string> changed = {"a.Uninit", "a.delete", "b.Init"};
    EXPECT_EQ(gLog, c.refused ? refused : changed);
    // Each refusal writes exactly one log line containing "scene change refused".
    EXPECT_EQ(log.Matching("scene change refused").size(), c.refused ? 1u : 0u);
    RenderContext::Withdraw();
    manager_.reset();
    // A fresh manager per case keeps earlier scenes from reaching the next case.
    manager_ = SceneManager::Create();
  }
}

TEST_F(SceneManagerTest, TheOpenGLTestSceneIsRefusedOnTheDeviceByKindToo) {
  RendererKind running = kRendererDX9;
  RenderContext::Publish(nullptr, &running);
  manager_->SetScene(new LoggingScene("a"));
  const LogRecorder log;
  // The change by kind goes through the same check, so the GL test scene is refused on the device
  // and "a" stays.
  SceneManager::ChangeSceneByKind(kSceneKindGlTest);
  EXPECT_EQ(gLog, std::vector<std::string>{"a.Init"});
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0],
            "scene change refused: the scene draws through OpenGL, the program runs on the Direct3D 9 device");
  RenderContext::Withdraw();
  EXPECT_EQ(SceneManager::RendererKindOf(kSceneKindGlTest), kRendererOpenGL);
  EXPECT_EQ(SceneManager::RendererKindOf(kSceneKindTitle), kRendererDX9);
  // An out-of-range kind reports kRendererDX9.
  EXPECT_EQ(SceneManager::RendererKindOf(SceneKind{-1}), kRendererDX9);
}

// Serves as the factory for every registered kind in these tests.
Scene* CreateLoggingScene() { return new LoggingScene("registered"); }

// A game's own kinds take the free numbers after the built-in ones; a name is taken once, and the
// table closes when the scene manager is made.
TEST(SceneKindRegistration, NumbersNamesAndRefusals) {
  // Clears earlier registrations so that numbering starts at the first free kind.
  SceneManager::ForgetRegisteredKinds();
  const struct Case {
    SceneKindEntry entry;
    SceneKind kind;  // -1: refused
    std::string reason;
  } cases[] = {
      {{"alpha", "first", CreateLoggingScene, kRendererDX9}, 4, ""},
      {{"beta", "second", CreateLoggingScene, kRendererOpenGL}, 5, ""},
      {{"alpha", "again", CreateLoggingScene, kRendererDX9}, -1, "scene kind 'alpha' is taken"},
      {{"title", "a built-in name", CreateLoggingScene, kRendererDX9}, -1, "scene kind 'title' is taken"},
      {{"play", "the default scene's name", CreateLoggingScene, kRendererDX9}, -1, "scene kind 'play' is taken"},
      {{"", "no name", CreateLoggingScene, kRendererDX9}, -1, "a scene kind needs a name"},
      {{"gamma", "no factory", nullptr, kRendererDX9}, -1, "scene kind 'gamma' has no factory"},
      {{"gamma", "third", CreateLoggingScene, kRendererDX9}, 6, ""},
      {{"delta", "fourth", CreateLoggingScene, kRendererDX9}, 7, ""},
      {{"epsilon", "fifth", CreateLoggingScene, kRendererDX9}, -1,
       "scene kind 'epsilon' does not fit: the table holds 8 kinds"},
  };
  for (const Case& c : cases) {
    SceneKind kind = -1;
    // RegisterKind returns an empty reason on success, and on refusal it leaves the output kind at
    // -1.
    EXPECT_EQ(SceneManager::RegisterKind(c.entry, &kind), c.reason) << c.entry.name;
    EXPECT_EQ(kind, c.kind) << c.entry.name;
  }
  EXPECT_EQ(SceneManager::FindKind("beta"), SceneKind{5});
  EXPECT_EQ(SceneManager::RendererKindOf(5), kRendererOpenGL);
  EXPECT_EQ(SceneManager::FindKind("demo"), kSceneKindDemo);
  // A refused name cannot be found.
  EXPECT_EQ(SceneManager::FindKind("epsilon"), std::nullopt);

  SceneManager::ForgetRegisteredKinds();
  // Creating a scene manager closes the table to new registrations.
  const std::unique_ptr<SceneManager> manager = SceneManager::Create();
  EXPECT_EQ(SceneManager::RegisterKind({"late", "", CreateLoggingScene, kRendererDX9}),
            "scene kind 'late' registered after the start: register scene kinds first");
  // A registration refused after start-up leaves no name that can be found.
  EXPECT_EQ(SceneManager::FindKind("late"), std::nullopt);
}

// Each built-in kind's table entry says the back-end its scenes ask for.
TEST(SceneKindRegistration, BuiltInEntriesMatchTheirScenes) {
  for (SceneKind kind : {kSceneKindNull, kSceneKindTitle, kSceneKindGlTest, kSceneKindDemo}) {
    const SceneKindEntry& entry = SceneManager::KindEntry(kind);
    ASSERT_NE(entry.factory, nullptr) << kind;
    // The scene comes from the entry's own factory and is freed when the loop body ends.
    const std::unique_ptr<Scene> scene(entry.factory());
    // The table's back-end must match the one the scene reports, because scene changes are checked
    // against the table.
    EXPECT_EQ(entry.renderer, scene->GetRendererKind()) << entry.name;
  }
}

}  // namespace
