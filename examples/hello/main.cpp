// Hello: a game of its own on the engine. One scene shows the sample octopus turning under a
// camera and a light, with a line of its own in the engine's debug overlay. It reads data/ from
// the working directory (run it from the engine's repository root); `hello --ticks N` quits by
// itself after N ticks, otherwise Escape or closing the window asks before quitting.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/application.h"
#include "app/manager.h"
#include "debug/debug_text.h"
#include "platform/core/termination.h"
#include "platform/window/window.h"
#include "render/camera.h"
#include "render/light.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"
#include "world/scene_model.h"

namespace {

constexpr const char* kCameraName = "helloCamera";
constexpr const char* kLightName = "helloLight";
// The octopus of the sample game at a size the camera below frames whole.
constexpr SceneModelPreset kOctopus{"data/MODEL/octupas.x", Vector3(0.0f, 0.0f, 0.0f), Vector3(0.3f, 0.3f, 0.3f),
                                    Vector3(0.0f, 0.0f, 0.0f)};
constexpr float kTurnPerTick = 0.02f;  // radians
constexpr int kOverlayTopRight = 2;
constexpr int kUsageError = 2;

class HelloScene : public Scene {
 public:
  // After quitTick updates the scene asks to quit; 0: never.
  explicit HelloScene(int quitTick) : quitTick_(quitTick) {}

  void Init() override {
    CreateCamera(kCameraName)->SetDefault()->SetView(Vector3(0.0f, 12.0f, -30.0f), Vector3(0.0f, 4.0f, 0.0f),
                                                      Vector3(0.0f, 1.0f, 0.0f));
    CreateDirectionalLight(kLightName);
    octopus_.Init();
    if (octopus_.HasMesh()) std::printf("hello: %s loaded\n", kOctopus.file);
  }

  void Uninit() override {
    octopus_.Uninit();
    ReleaseAllCameras();
    ReleaseAllLights();
  }

  void Update() override {
    ++tick_;
    octopus_.SetRotation(Vector3(0.0f, kTurnPerTick * static_cast<float>(tick_), 0.0f));
    if (tick_ != quitTick_) return;
    std::printf("hello: quitting after %d ticks\n", tick_);
    platform::PostQuitMessage(0);
  }

  // The manager draws its debug overlay after the scene, with what the scene printed into it.
  void Draw() override {
    if (Camera* camera = FindCamera(kCameraName)) camera->Set();
    octopus_.Draw();
    if (CDebugText* text = CDebugText::Get(0)) text->Print(kOverlayTopRight, "hello: tick %d \n", tick_);
  }

 private:
  CSceneModel octopus_{kOctopus};
  int quitTick_;
  int tick_ = 0;
};

// The tick count after `--ticks`: 0 without it, -1 when the command line is anything else.
int QuitTickFrom(int argc, char** argv) {
  if (argc == 1) return 0;
  if (argc != 3 || std::strcmp(argv[1], "--ticks") != 0) return -1;
  char* end = nullptr;
  const long ticks = std::strtol(argv[2], &end, 10);
  return *end == '\0' && ticks > 0 && ticks <= 1000000 ? static_cast<int>(ticks) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int quitTick = QuitTickFrom(argc, argv);
  if (quitTick < 0) {
    std::fprintf(stderr, "usage: hello [--ticks N]\n");
    return kUsageError;
  }
  // The engine starts on its empty scene; ours replaces it once the window and device are up.
  Manager::SetFirstScene(kSceneKindNull);
  platform::HandleTerminationSignals();
  Application application;
  if (!application.Init(platform::CurrentInstance(), nullptr, "", 0)) return 1;
  SceneManager::ChangeScene(new HelloScene(quitTick));
  application.Run();
  const int exitCode = application.Uninit();
  platform::Shutdown();
  return exitCode;
}
