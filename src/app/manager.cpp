// The manager's build, tick and teardown orders.
#include "app/manager.h"

#include "input/input.h"
#include "input/input_keyboard.h"
#include "input/input_mouse.h"
#include "scene/null_scene.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"

Manager* Manager::instance_ = nullptr;

Manager::Manager() : sceneManager_(nullptr) {
  if (!instance_) instance_ = this;
}

Manager* Manager::Create() { return new Manager(); }

Manager* Manager::Get() { return instance_; }

void Manager::Init(platform::WindowHandle window, bool) {
  platform::InstanceHandle instance = platform::GetWindowInstance(window);
  CInputKeyboard::Create("keyboard")->Init(instance, window);
  InputMouse::Create()->Init(instance, window);

  sceneManager_ = SceneManager::Create();
  sceneManager_->SetScene(NullScene::Create());
}

void Manager::Update() {
  CInput::UpdateAll();
  Scene* scene = sceneManager_->GetScene();
  if (scene) scene->Update();
}

void Manager::Draw() {
  Scene* scene = sceneManager_->GetScene();
  if (scene) scene->Draw();
}

void Manager::Uninit() {
  sceneManager_->Release();
  sceneManager_ = nullptr;
  CInput::ReleaseAll();
  if (instance_ == this) instance_ = nullptr;
  delete this;
}
