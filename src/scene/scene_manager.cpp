// Scene installation and immediate scene changes.
#include "scene/scene_manager.h"

#include "scene/demo.h"
#include "scene/null_scene.h"
#include "scene/scene.h"
#include "scene/scene_sample.h"
#include "scene/title.h"

SceneManager* SceneManager::instance_ = nullptr;

const SceneFactory SceneManager::kSceneKinds[kSceneKindCount] = {NullScene::Create, CTitle::Create,
                                                                  CSceneSample::Create, CDemo::Create};

SceneManager::SceneManager() : scene_(nullptr) {
  if (!instance_) instance_ = this;
}

SceneManager* SceneManager::Create() { return new SceneManager(); }

SceneManager* SceneManager::Get() { return instance_; }

RendererKind SceneManager::RendererKindOf(const SceneKind& kind) {
  return kind == kSceneKindGlTest ? kRendererOpenGL : kRendererDX9;
}

SceneFactory SceneManager::FactoryOf(const SceneKind& kind) {
  if (kind < 0 || kind >= kSceneKindCount) return nullptr;
  return kSceneKinds[kind];
}

void SceneManager::Install(Scene* scene) {
  scene_ = scene;
  if (scene_) scene_->Init();
}

void SceneManager::ReleaseScene() {
  if (!scene_) return;
  scene_->Uninit();
  delete scene_;
  scene_ = nullptr;
}

void SceneManager::SetScene(Scene* scene) { Install(scene); }

void SceneManager::SetSceneByKind(const SceneKind& kind) {
  const SceneFactory factory = FactoryOf(kind);
  if (factory) Install(factory());
}

Scene* SceneManager::GetScene() const { return scene_; }

void SceneManager::ChangeScene(Scene* scene) {
  if (!instance_) return;
  instance_->ReleaseScene();
  instance_->Install(scene);
}

void SceneManager::ChangeSceneByKind(const SceneKind& kind) {
  const SceneFactory factory = FactoryOf(kind);
  if (!instance_ || !factory) return;
  instance_->ReleaseScene();
  instance_->Install(factory());
}

void SceneManager::Release() {
  ReleaseScene();
  if (instance_ == this) instance_ = nullptr;
  delete this;
}
