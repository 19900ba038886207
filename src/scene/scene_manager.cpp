// Scene installation and immediate scene changes.
#include "scene/scene_manager.h"

#include <memory>

#include "platform/core/log.h"
#include "render/render_context.h"
#include "scene/demo.h"
#include "scene/null_scene.h"
#include "scene/scene.h"
#include "scene/gl_test/scene_sample.h"
#include "scene/title.h"

namespace {

bool DrawsThroughOpenGL(RendererKind kind) { return kind == kRendererOpenGL; }

const char* BackEndName(RendererKind kind) { return DrawsThroughOpenGL(kind) ? "OpenGL" : "the Direct3D 9 device"; }

// The renderer is chosen once, for the first scene: a scene written for the other back-end would
// issue its calls into a context that is not its own, so it is deleted uninitialised instead.
// Before any renderer exists every scene fits.
bool RefusedAndDeleted(Scene* scene) {
  const RendererKind running = RenderContext::CurrentKind();
  if (!scene || running == kNoRenderer) return false;
  const RendererKind wanted = scene->GetRendererKind();
  if (DrawsThroughOpenGL(wanted) == DrawsThroughOpenGL(running)) return false;
  platform::Log("scene change refused: the scene draws through %s, the program runs on %s", BackEndName(wanted),
                BackEndName(running));
  delete scene;
  return true;
}

}  // namespace

SceneManager* SceneManager::instance_ = nullptr;

const SceneFactory SceneManager::kSceneKinds[kSceneKindCount] = {NullScene::Create, CTitle::Create,
                                                                  CSceneSample::Create, CDemo::Create};

SceneManager::SceneManager() : scene_(nullptr) {
  if (!instance_) instance_ = this;
}

SceneManager* SceneManager::Create() { return new SceneManager(); }

SceneManager* SceneManager::Get() { return instance_; }

// Asks a scene of the kind itself, so the scene's class stays the one place that says it.
RendererKind SceneManager::RendererKindOf(const SceneKind& kind) {
  const SceneFactory factory = FactoryOf(kind);
  if (!factory) return kRendererDX9;
  const std::unique_ptr<Scene> scene(factory());
  return scene->GetRendererKind();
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

void SceneManager::SetScene(Scene* scene) {
  if (!RefusedAndDeleted(scene)) Install(scene);
}

void SceneManager::SetSceneByKind(const SceneKind& kind) {
  const SceneFactory factory = FactoryOf(kind);
  if (factory) SetScene(factory());
}

Scene* SceneManager::GetScene() const { return scene_; }

void SceneManager::ChangeScene(Scene* scene) {
  if (!instance_ || RefusedAndDeleted(scene)) return;
  instance_->ReleaseScene();
  instance_->Install(scene);
}

void SceneManager::ChangeSceneByKind(const SceneKind& kind) {
  const SceneFactory factory = FactoryOf(kind);
  if (instance_ && factory) ChangeScene(factory());
}

void SceneManager::Release() {
  ReleaseScene();
  if (instance_ == this) instance_ = nullptr;
  delete this;
}
