// Reading the command line into launch options, and the usage text.
#include "app/launch_options.h"

#include <string_view>

namespace {

constexpr std::string_view kSceneOption = "--scene";

const SceneChoice* FindScene(std::string_view name) {
  for (const SceneChoice& choice : kSceneChoices) {
    if (name == choice.name) return &choice;
  }
  return nullptr;
}

// Applies the scene named `name`; false with the error set when there is no such scene.
bool ChooseScene(std::string_view name, LaunchOptions* options) {
  const SceneChoice* choice = FindScene(name);
  if (!choice) {
    options->error = "unknown scene '" + std::string(name) + "'";
    return false;
  }
  options->firstScene = choice->kind;
  return true;
}

}  // namespace

LaunchOptions ParseLaunchOptions(int argc, const char* const* argv) {
  LaunchOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == kSceneOption) {
      if (i + 1 >= argc) {
        options.error = "--scene needs a scene name";
        return options;
      }
      if (!ChooseScene(argv[++i], &options)) return options;
    } else if (arg.substr(0, kSceneOption.size() + 1) == "--scene=") {
      if (!ChooseScene(arg.substr(kSceneOption.size() + 1), &options)) return options;
    } else {
      options.error = "unknown option '" + std::string(arg) + "'";
      return options;
    }
  }
  return options;
}

void PrintUsage(std::FILE* out) {
  std::fputs(
      "usage: tarkvane [--scene NAME] [--stats] [--help]\n"
      "\n"
      "options:\n"
      "  --scene NAME  start with the named scene instead of the grid puzzle\n"
      "  --stats       print tick pacing, update and draw times and CPU use at exit\n"
      "  --help, -h    show this text and exit\n"
      "\n"
      "scenes:\n",
      out);
  for (const SceneChoice& choice : kSceneChoices) std::fprintf(out, "  %-12s  %s\n", choice.name, choice.summary);
}
