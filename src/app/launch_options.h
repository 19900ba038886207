// The command line: which scene the program starts with, whether it prints tick statistics at
// exit, or a request for help.
#pragma once
#include <cstdio>
#include <optional>
#include <string>

#include "scene/scene_manager.h"

struct LaunchOptions {
  // The first scene's kind in the scene-kind table; none: the play scene, as without options.
  std::optional<SceneKind> firstScene;
  bool help = false;
  bool stats = false;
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

// Accepts --scene NAME (or --scene=NAME), --stats and --help / -h.
LaunchOptions ParseLaunchOptions(int argc, const char* const* argv);

// The options and the scenes, one per line.
void PrintUsage(std::FILE* out);
