// The command line: which scene the program starts with, whether it prints tick statistics at
// exit, whether the session is recorded or replayed and digests printed, or a request for help.
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/device_kind.h"
#include "scene/scene_manager.h"

struct LaunchOptions {
  // The first scene's kind in the scene-kind table; none: the play scene, as without options.
  std::optional<SceneKind> firstScene;
  // The first scene's name on the command line, as recordings name it.
  std::string sceneName = kPlaySceneName;
  // --data DIR: the data folder, before the environment and the places beside the program.
  std::string dataDir;
  // --device NAME: the device kind; none: TARKVANE_DEVICE's, else the fixed-function one.
  std::optional<platform::gfx::DeviceKind> device;
  bool help = false;
  bool stats = false;
  // Session files: record into one, or replay one (whose scene is then the first scene).
  std::string record;
  std::string replay;
  bool fast = false;
  // Print the scene's state digest every this many ticks; 0: never.
  std::uint32_t digestEvery = 0;
  // Why the command line was refused; empty when it was accepted.
  std::string error;
};

// A scene the command line can name: the play scene, or a kind of the scene-kind table.
struct SceneChoice {
  std::string name;
  std::optional<SceneKind> kind;  // none: the play scene
};

// The scene of that name, if there is one.
std::optional<SceneChoice> FindSceneChoice(std::string_view name);

// Accepts --scene NAME (or --scene=NAME), --device fixed|core|es, --data DIR, --stats, --record FILE, --replay FILE,
// --fast (with --replay), --digest N and --help / -h.
LaunchOptions ParseLaunchOptions(int argc, const char* const* argv);

// The options and the scenes, one per line: the play scene, then the table's kinds in order.
void PrintUsage(std::FILE* out);
