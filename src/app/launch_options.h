// The command line: which scene the program starts with, whether it prints tick statistics at
// exit, whether the session is recorded or replayed and digests printed, or a request for help.
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "scene/scene_manager.h"

struct LaunchOptions {
  // The first scene's kind in the scene-kind table; none: the play scene, as without options.
  std::optional<SceneKind> firstScene;
  // The first scene's name on the command line, as recordings name it.
  std::string sceneName = "play";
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

// A scene the command line can name.
struct SceneChoice {
  const char* name;
  const char* summary;
  std::optional<SceneKind> kind;
};

inline constexpr SceneChoice kSceneChoices[] = {
    {"play", "the grid puzzle (the default)", std::nullopt},
    {"title", "the title world: scallops, ink and the rising octopus", kSceneKindTitle},
    {"gltest", "the OpenGL test scene: the spinning OBJ model on the OpenGL back-end", kSceneKindGlTest},
    {"demo", "the toolkit demo: the W A S D tank under a billboard, screen-fixed sprites", kSceneKindDemo},
    {"null", "an empty scene under the debug overlay", kSceneKindNull},
};

// The scene of that name, or null.
const SceneChoice* FindSceneChoice(std::string_view name);

// Accepts --scene NAME (or --scene=NAME), --stats, --record FILE, --replay FILE, --fast (with
// --replay), --digest N and --help / -h.
LaunchOptions ParseLaunchOptions(int argc, const char* const* argv);

// The options and the scenes, one per line.
void PrintUsage(std::FILE* out);
