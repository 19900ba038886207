// Reading the command line into launch options, and the usage text.
#include "app/launch_options.h"

#include <charconv>

namespace {

// One character past this option's length takes in the '=', so "--scene=play" leaves "play" once
// the first eight characters are dropped.
constexpr std::string_view kSceneOption = "--scene";

// Applies the scene named `name`; false with the error set when there is no such scene.
bool ChooseScene(std::string_view name, LaunchOptions* options) {
  // Both the kind and the name are overwritten, so a later --scene replaces an earlier one;
  // choosing the play scene sets the kind back to none.
  const std::optional<SceneChoice> choice = FindSceneChoice(name);
  if (!choice) {
    options->error = "unknown scene '" + std::string(name) + "'";
    return false;
  }
  options->firstScene = choice->kind;
  options->sceneName = choice->name;
  return true;
}

// The argument after option `i`; false with the error set when there is none.
bool TakeValue(int argc, const char* const* argv, int& i, std::string_view what, std::string* value,
               LaunchOptions* options) {
  // At the last argument there is no value: with argc 3 and i 2, i + 1 is 3 and the option is
  // refused under the spelling it was typed with. Only on success does i move past the value, so
  // the caller's loop resumes after it.
  if (i + 1 >= argc) {
    options->error = std::string(argv[i]) + " needs " + std::string(what);
    return false;
  }
  *value = argv[++i];
  return true;
}

// A name that does not parse leaves the device empty, so has_value() is also the result.
bool ChooseDevice(const std::string& name, LaunchOptions* options) {
  options->device = platform::gfx::ParseDeviceKind(name);
  if (!options->device) options->error = "--device needs fixed, core or es, not '" + name + "'";
  return options->device.has_value();
}

bool ChooseDigest(const std::string& text, LaunchOptions* options) {
  std::uint32_t every = 0;
  // The whole text must be one unsigned number. "10x" parses 10 but stops short of the end; "-5"
  // and " 5" parse nothing; a number past 32 bits fails as out of range; "0" is refused by the
  // last test.
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), every);
  if (failure != std::errc() || end != text.data() + text.size() || every == 0) {
    options->error = "--digest needs a positive number of ticks, not '" + text + "'";
    return false;
  }
  options->digestEvery = every;
  return true;
}

// Whether the options fit together; false with the error set when they do not.
bool CheckCombination(LaunchOptions* options, bool sceneGiven) {
  // This runs only after every argument has been read, so the options' order does not matter. Only
  // the first conflict found is reported. A replay refuses --scene even when it names the play
  // scene.
  if (!options->record.empty() && !options->replay.empty()) {
    options->error = "--record and --replay exclude each other";
  } else if (!options->replay.empty() && sceneGiven) {
    options->error = "--replay plays the scene of its recording; --scene cannot choose another";
  } else if (options->fast && options->replay.empty()) {
    options->error = "--fast goes with --replay";
  }
  return options->error.empty();
}

}  // namespace

std::optional<SceneChoice> FindSceneChoice(std::string_view name) {
  // The play scene's name is tested before the table, so it is found even if the table also has a
  // kind of that name.
  if (name == kPlaySceneName) return SceneChoice{kPlaySceneName, std::nullopt};
  const std::optional<SceneKind> kind = SceneManager::FindKind(name);
  if (!kind) return std::nullopt;
  return SceneChoice{std::string(name), kind};
}

LaunchOptions ParseLaunchOptions(int argc, const char* const* argv) {
  LaunchOptions options;
  bool sceneGiven = false;
  std::string value;
  // The first refused argument ends the parse with its error set. Later arguments are not read and
  // the combination is not checked. --help does not stop the loop, so "--help --bogus" is still
  // refused.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    bool accepted = true;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--fast") {
      options.fast = true;
    } else if (arg == kSceneOption) {
      accepted = TakeValue(argc, argv, i, "a scene name", &value, &options) && ChooseScene(value, &options);
      sceneGiven = true;
    } else if (arg.substr(0, kSceneOption.size() + 1) == "--scene=") {
      accepted = ChooseScene(arg.substr(kSceneOption.size() + 1), &options);
      sceneGiven = true;
    } else if (arg == "--device") {
      accepted = TakeValue(argc, argv, i, "a device", &value, &options) && ChooseDevice(value, &options);
    } else if (arg == "--data") {
      accepted = TakeValue(argc, argv, i, "a folder", &options.dataDir, &options);
    } else if (arg == "--record") {
      accepted = TakeValue(argc, argv, i, "a file name", &options.record, &options);
    } else if (arg == "--replay") {
      accepted = TakeValue(argc, argv, i, "a file name", &options.replay, &options);
    } else if (arg == "--digest") {
      accepted = TakeValue(argc, argv, i, "a number of ticks", &value, &options) && ChooseDigest(value, &options);
    } else {
      options.error = "unknown option '" + std::string(arg) + "'";
      accepted = false;
    }
    if (!accepted) return options;
  }
  // The result is not used here: the error field tells the caller whether the options were
  // accepted.
  CheckCombination(&options, sceneGiven);
  return options;
}

void PrintUsage(std::FILE* out) {
  std::fputs(
      "usage: tarkvane [--scene NAME] [--device KIND] [--data DIR] [--stats] [--record FILE | --replay FILE [--fast]]\n"
      "                [--digest N] [--help]\n"
      "\n"
      "options:\n"
      "  --scene NAME   start with the named scene instead of the grid puzzle\n"
      "  --device KIND  draw with the fixed-function device on an OpenGL compatibility context\n"
      "                (fixed, the default), or with generated shaders on an OpenGL 3.3 core\n"
      "                (core) or OpenGL ES 3.0 (es) context; TARKVANE_DEVICE sets it too\n"
      "  --data DIR     read the game's data from DIR\n"
      "  --stats        print tick pacing, update and draw times and CPU use at exit\n"
      "  --record FILE  record the session: every input state, window message, box answer and\n"
      "                 seed the game is given, tick by tick\n"
      "  --replay FILE  play a recorded session again in its scene, fed from the file; it ends\n"
      "                 with the recording\n"
      "  --fast         with --replay: run the ticks as fast as they go instead of every 16 ms\n"
      "  --digest N     print the scene's state digest every N ticks\n"
      "  --help, -h     show this text and exit\n"
      "\n"
      "data: read from the first of --data DIR, the folder in $TARKVANE_DATA, data/ beside the\n"
      "program, ../share/tarkvane/data from the program, and data/ in the working directory\n"
      "\n"
      "scenes:\n",
      out);
  std::fprintf(out, "  %-12s  %s\n", kPlaySceneName, "the grid puzzle (the default)");
  // Slots with an empty name are skipped. %-12s pads names to twelve columns so the summaries line
  // up.
  for (SceneKind kind = 0; kind < SceneManager::kSceneKindCount; ++kind) {
    const SceneKindEntry& entry = SceneManager::KindEntry(kind);
    if (!entry.name.empty()) std::fprintf(out, "  %-12s  %s\n", entry.name.c_str(), entry.summary.c_str());
  }
}
