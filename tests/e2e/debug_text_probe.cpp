// The game application with a scene that prints Japanese through the on-screen debug text,
// centred, every frame, so the end-to-end test can read it back from the screen.
#include "app/application.h"
#include "debug/debug_text.h"
#include "platform/window/window.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"

namespace {

class JapaneseTextScene : public Scene {
 public:
  void Init() override { CDebugText::SetShowExtra(true); }
  void Uninit() override {}
  void Update() override {}
  void Draw() override {
    if (CDebugText* text = CDebugText::Get(0)) text->Print(1, "%s\n", "日本語テキスト表示");
  }
};

}  // namespace

int main() {
  Application application;
  if (!application.Init(platform::CurrentInstance(), nullptr, "", 0)) return 1;
  SceneManager::ChangeScene(new JapaneseTextScene());
  application.Run();
  const int exitCode = application.Uninit();
  platform::Shutdown();
  return exitCode;
}
