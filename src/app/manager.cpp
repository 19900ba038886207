// The manager's build, tick and teardown orders.
#include "app/manager.h"

#include "debug/debug_console.h"
#include "debug/debug_manager.h"
#include "render/render_system.h"
#include "scene/null_scene.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"

Manager* Manager::instance_ = nullptr;

Manager::Manager() : sceneManager_(nullptr), renderSystem_(nullptr) {
  if (!instance_) instance_ = this;
}

Manager* Manager::Create() { return new Manager(); }

Manager* Manager::Get() { return instance_; }

Renderer* Manager::GetRenderer() {
  return instance_ && instance_->renderSystem_ ? instance_->renderSystem_->GetRenderer() : nullptr;
}

RendererKind* Manager::GetRendererKind() { return instance_ ? &instance_->rendererKind_ : nullptr; }

void Manager::Init(platform::WindowHandle window, bool windowed) {
  const RendererKind kind = 0;  // Direct3D 9
  renderSystem_ = RenderSystem::Create(kind);
  renderSystem_->CreateRenderer();
  renderSystem_->GetRenderer()->Init(window, windowed);
  rendererKind_ = *renderSystem_->GetKind();

  CDebugManager::Create()->Init();

  sceneManager_ = SceneManager::Create();
  sceneManager_->SetScene(NullScene::Create());
}

void Manager::Update() {
  Scene* scene = sceneManager_->GetScene();
  if (scene) scene->Update();
}

void Manager::Draw() {
  Renderer* renderer = renderSystem_->GetRenderer();
  if (renderer->BeginDraw()) {
    Scene* scene = sceneManager_->GetScene();
    if (scene) scene->Draw();
    renderer->EndDraw();
  }
  renderer->Present();
}

void Manager::Uninit() {
  sceneManager_->Release();
  sceneManager_ = nullptr;
  DebugConsole::Uninit();
  CDebugManager::ReleaseAll();
  // The render system's release uninitialises the renderer a second time.
  renderSystem_->GetRenderer()->Uninit();
  renderSystem_->Release();
  delete renderSystem_;
  renderSystem_ = nullptr;
  if (instance_ == this) instance_ = nullptr;
  delete this;
}
