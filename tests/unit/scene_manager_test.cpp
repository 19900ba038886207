// Scene installation and immediate changes, including a change made from inside a scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/null_scene.h"
#include "scene/scene_manager.h"

namespace {

// Shared by every LoggingScene and cleared in SetUp, so each test sees only its own entries, in
// the order the calls happened.
std::vector<std::string> gLog;

class LoggingScene : public Scene {
 public:
  explicit LoggingScene(std::string name, Scene* next = nullptr) : name_(std::move(name)), next_(next) {}
  ~LoggingScene() override { gLog.push_back(name_ + ".delete"); }
  void Init() override { gLog.push_back(name_ + ".Init"); }
  void Uninit() override { gLog.push_back(name_ + ".Uninit"); }
  void Update() override {
    gLog.push_back(name_ + ".Update");
    if (next_) {
      // The change is immediate: ChangeScene uninits and deletes this scene and inits the next one
      // before it returns (the first test expects a.Uninit, a.delete, b.Init right after
      // a.Update), so nothing after this call may touch name_ or next_.
      SceneManager::ChangeScene(next_);
      return;  // this scene is gone now
    }
  }
  void Draw() override { gLog.push_back(name_ + ".Draw"); }

 private:
  std::string name_;
  Scene* next_;
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    manager_ = SceneManager::Create();
  }
  void TearDown() override {
    if (SceneManager::Get()) SceneManager::Get()->Release();
  }
  // One tick as the manager runs it.
  void Tick() {
    // GetScene() is read again for Draw because Update may have replaced the scene; a pointer kept
    // from before Update would reach a deleted scene.
    manager_->GetScene()->Update();
    manager_->GetScene()->Draw();
  }
  SceneManager* manager_ = nullptr;
};

TEST_F(SceneManagerTest, ChangeFromOwnUpdateHandsTheRestOfTheTickToTheNewScene) {
  // SetScene inits "a" at once, and "b" is only held by "a" until the change hands it to the
  // manager.
  manager_->SetScene(new LoggingScene("a", new LoggingScene("b")));
  Tick();
  const std::vector<std::string> expected = {"a.Init", "a.Update", "a.Uninit", "a.delete", "b.Init", "b.Draw"};
  EXPECT_EQ(gLog, expected);
}

TEST_F(SceneManagerTest, ReleaseDeletesOnlyTheCurrentSceneAndTheSingleton) {
  manager_->SetScene(new LoggingScene("a"));
  SceneManager::ChangeScene(new LoggingScene("b"));
  SceneManager::ChangeScene(new LoggingScene("c"));
  // ChangeScene has already deleted "a" and "b", so after this clear only what Release does is
  // left to compare.
  gLog.clear();
  manager_->Release();
  EXPECT_EQ(gLog, (std::vector<std::string>{"c.Uninit", "c.delete"}));
  EXPECT_EQ(SceneManager::Get(), nullptr);
}

TEST_F(SceneManagerTest, ByKindUsesTheTableAndIgnoresEmptyOrOutOfRangeKinds) {
  manager_->SetScene(new LoggingScene("a"));
  const SceneKind lastEmpty = SceneManager::kSceneKindCount - 1;
  // The last table kind has no scene, and -1 and kSceneKindCount lie outside the table; none of
  // them may disturb "a".
  for (SceneKind kind : {lastEmpty, SceneKind{-1}, SceneKind{SceneManager::kSceneKindCount}}) {
    SceneManager::ChangeSceneByKind(kind);
  }
  EXPECT_EQ(gLog, std::vector<std::string>{"a.Init"});
  SceneKind nullKind = 0;
  // Kind 0 builds a NullScene, so "a" is uninit and deleted, and that delete is the last entry.
  SceneManager::ChangeSceneByKind(nullKind);
  EXPECT_NE(dynamic_cast<NullScene*>(manager_->GetScene()), nullptr);
  EXPECT_EQ(gLog.back(), "a.delete");
}

}  // namespace
