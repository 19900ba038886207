// Hello: a game of its own on the engine. It registers one scene kind, "hello": the sample octopus
// turning under a camera and a light, with a line of its own in the engine's debug overlay.
// `hello --scene hello` starts on it; the engine's other scenes and options work too, and its data
// root is found as the sample game's is. `--ticks N` quits by itself after N ticks, otherwise
// Escape or closing the window asks before quitting.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "debug/debug_text.h"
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

// Scenes are made by a plain function: the quit tick reaches the scene through here.
int gQuitTick = 0;

Scene* CreateHelloScene() { return new HelloScene(gQuitTick); }

// Takes `--ticks N` out of the command line into gQuitTick; false when N is not a tick count.
bool TakeTicks(std::vector<const char*>& args) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (std::strcmp(args[i], "--ticks") != 0) continue;
    if (i + 1 == args.size()) return false;
    char* end = nullptr;
    const long ticks = std::strtol(args[i + 1], &end, 10);
    if (*end != '\0' || ticks <= 0 || ticks > 1000000) return false;
    gQuitTick = static_cast<int>(ticks);
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return true;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A game's own scene kinds are registered before anything starts; --scene and --help know them.
  const std::string refused = SceneManager::RegisterKind(
      {"hello", "the octopus turning under a camera and a light", CreateHelloScene, kRendererDX9});
  if (!refused.empty()) {
    std::fprintf(stderr, "hello: %s\n", refused.c_str());
    return 1;
  }
  std::vector<const char*> args(argv, argv + argc);
  if (!TakeTicks(args)) {
    std::fprintf(stderr, "hello: --ticks needs a number of ticks from 1 to 1000000\n");
    return kUsageError;
  }
  return RunGame(static_cast<int>(args.size()), args.data(), "hello");
}
