// The guide's game (docs/guide.md): registers the scene kind "guide" and hands the rest to the
// engine. `guide --scene guide` starts on it; `--ticks N` quits by itself after N ticks, otherwise
// Escape or closing the window asks before quitting.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "guide_scene.h"
#include "scene/scene_manager.h"

namespace {

constexpr int kUsageError = 2;

// Takes `--ticks N` out of the command line into *ticks; false when N is not a tick count.
bool TakeTicks(std::vector<const char*>& args, int* ticks) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (std::strcmp(args[i], "--ticks") != 0) continue;
    if (i + 1 == args.size()) return false;
    char* end = nullptr;
    const long count = std::strtol(args[i + 1], &end, 10);
    if (*end != '\0' || count <= 0 || count > 1000000) return false;
    *ticks = static_cast<int>(count);
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return true;
  }
  return true;
}

}  // namespace

// [guide:main]
namespace {

// Scenes are made by a plain function, so what a scene is made with reaches it through here.
int gQuitTick = 0;

Scene* CreateGuideScene() { return new GuideScene(gQuitTick); }

}  // namespace

int main(int argc, char** argv) {
  // A game's scene kinds are registered before anything starts; --scene and --help know them.
  const std::string refused = SceneManager::RegisterKind(
      {"guide", "the octopus driven with W A S D under a billboard", CreateGuideScene, kRendererDX9});
  if (!refused.empty()) {
    std::fprintf(stderr, "guide: %s\n", refused.c_str());
    return 1;
  }
  std::vector<const char*> args(argv, argv + argc);
  if (!TakeTicks(args, &gQuitTick)) {
    std::fprintf(stderr, "guide: --ticks needs a number of ticks from 1 to 1000000\n");
    return kUsageError;
  }
  return RunGame(static_cast<int>(args.size()), args.data(), "guide");
}
// [guide:end]
