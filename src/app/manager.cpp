// The manager's build, tick and teardown orders.
#include "app/manager.h"

#include "app/application.h"
#include "debug/debug_console.h"
#include "debug/debug_manager.h"
#include "debug/debug_text.h"
#include "input/input.h"
#include "input/input_keyboard.h"
#include "input/input_mouse.h"
#include "render/render_context.h"
#include "render/render_system.h"
#include "render/rendering_order.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"
#include "scene/virtual.h"

Manager* Manager::instance_ = nullptr;
std::optional<SceneKind> Manager::firstScene_;

// Only the first manager alive takes instance_ and publishes itself. Because addresses are
// published, the later assignments in Init and the destructor are seen through RenderContext
// without publishing again.
Manager::Manager() : renderSystem_(nullptr) {
  if (instance_) return;
  instance_ = this;
  RenderContext::Publish(&renderSystem_, &rendererKind_);
}

std::unique_ptr<Manager> Manager::Create() { return std::unique_ptr<Manager>(new Manager()); }

Manager* Manager::Get() { return instance_; }

void Manager::SetFirstScene(std::optional<SceneKind> kind) { firstScene_ = kind; }

Renderer* Manager::GetRenderer() { return RenderContext::GetRenderer(); }

RendererKind* Manager::GetRendererKind() { return RenderContext::GetRendererKind(); }

void Manager::Init(platform::WindowHandle window, bool windowed) {
  // With no first scene the play scene starts on the DX9 kind; a table kind starts on the renderer
  // kind the table gives it.
  const RendererKind kind = firstScene_ ? SceneManager::RendererKindOf(*firstScene_) : kRendererDX9;
  renderSystem_ = RenderSystem::Create(kind);
  renderSystem_->CreateRenderer();
  renderSystem_->GetRenderer()->Init(window, windowed);
  // The kind is copied from the render system only once its renderer exists and has been
  // initialised.
  rendererKind_ = *renderSystem_->GetKind();

  platform::InstanceHandle instance = platform::GetWindowInstance(window);
  CInputKeyboard::Create("keyboard")->Init(instance, window);
  InputMouse::Create()->Init(instance, window);

  RenderingOrder::CreateDX9();

  CDebugManager::Create()->Init();

  sceneManager_ = SceneManager::Create();
  // No first scene means the play scene, which is built directly as a CVirtual.
  if (firstScene_) {
    sceneManager_->SetSceneByKind(*firstScene_);
  } else {
    sceneManager_->SetScene(new CVirtual());
  }
}

void Manager::Update() {
  // Input is updated before the scene, so the scene's update reads this tick's state.
  CInput::UpdateAll();
  Scene* scene = sceneManager_->GetScene();
  if (scene) scene->Update();
}

std::uint64_t Manager::Digest() const {
  platform::Fnv1a digest;
  // Without a scene nothing is fed, and the value is the hash's starting state.
  if (const Scene* scene = sceneManager_->GetScene()) scene->Digest(digest);
  return digest.Value();
}

void Manager::Draw() {
  Renderer* renderer = renderSystem_->GetRenderer();
  // A failed BeginDraw skips the scene and the overlay, but Present still runs.
  if (renderer->BeginDraw()) {
    Scene* scene = sceneManager_->GetScene();
    if (scene) scene->Draw();
    PrintOverlay();
    renderer->EndDraw();
  }
  renderer->Present();
}

// The status lines at the top left: title, tick rate, cursor and wheel of the first mouse.
void Manager::PrintOverlay() {
  CDebugText* text = CDebugText::Get(0);
  if (!text) return;
  const InputMouse* mouse = InputMouse::Get(0);
  // Without a first mouse the overlay shows a zero cursor and wheel.
  const Vector2 cursor = mouse ? mouse->GetPosition() : Vector2();
  const int wheel = mouse ? mouse->GetAxisZ() : 0;
  text->Print(0, " [ %s ] \n ALL PROCESS FPS : %d \n Mouse X:%f Y:%f Z:%d \n", Application::kTitle,
              static_cast<int>(Application::GetFps()), static_cast<double>(cursor.x), static_cast<double>(cursor.y),
              wheel);
  text->Draw();
}

Manager::~Manager() {
  // Init's steps are undone in reverse order: the scene goes first and the renderer last.
  sceneManager_.reset();
  CInput::ReleaseAll();
  DebugConsole::Uninit();
  CDebugManager::ReleaseAll();
  // The render system's release uninitialises the renderer a second time.
  renderSystem_->GetRenderer()->Uninit();
  renderSystem_->Release();
  delete renderSystem_;
  renderSystem_ = nullptr;
  // Only the published manager withdraws from RenderContext, so ending a second manager leaves the
  // first one's entries in place.
  if (instance_ == this) {
    instance_ = nullptr;
    RenderContext::Withdraw();
  }
}
