// The game application with a probe scene in place of the first scene: every tick it prints
// what the manager's keyboard and mouse report, so the end-to-end test can check that real
// X events reach the engine's input states.
#include <cstdio>

#include "app/application.h"
#include "input/input_keyboard.h"
#include "input/input_mouse.h"
#include "platform/window/window.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"

namespace {

constexpr int kWatchedKeys[] = {28, 0x9C, 17};  // Enter, keypad Enter, W

class InputProbeScene : public Scene {
 public:
  void Init() override {}
  void Uninit() override {}
  void Draw() override {}
  void Update() override {
    ++tick_;
    PrintKeys(*CInputKeyboard::Get(0));
    PrintMouse(*InputMouse::Get(0));
    std::fflush(stdout);
  }

 private:
  void PrintKeys(const CInputKeyboard& keyboard) {
    for (int key : kWatchedKeys) {
      if (keyboard.GetKeyPress(key) || keyboard.GetKeyRelease(key)) {
        std::printf("tick %d key %d press %d trigger %d release %d\n", tick_, key, keyboard.GetKeyPress(key),
                    keyboard.GetKeyTrigger(key), keyboard.GetKeyRelease(key));
      }
    }
  }

  void PrintMouse(InputMouse& mouse) {
    const Vector2& position = mouse.GetPosition();
    if (position.x != lastX_ || position.y != lastY_) {
      std::printf("tick %d position %d %d\n", tick_, static_cast<int>(position.x), static_cast<int>(position.y));
      lastX_ = position.x;
      lastY_ = position.y;
    }
    if (mouse.GetAxisZ() != 0) std::printf("tick %d wheel %d\n", tick_, mouse.GetAxisZ());
    const int left = 0;
    if (mouse.GetTrigger(left)) std::printf("tick %d button 0 trigger\n", tick_);
    if (mouse.GetRelease(left)) std::printf("tick %d button 0 release\n", tick_);
  }

  int tick_ = 0;
  float lastX_ = 0.0f;
  float lastY_ = 0.0f;
};

}  // namespace

int main() {
  Application application;
  if (!application.Init(platform::CurrentInstance(), nullptr, "", 0)) return 1;
  SceneManager::ChangeScene(new InputProbeScene());
  application.Run();
  const int exitCode = application.Uninit();
  platform::Shutdown();
  return exitCode;
}
