// The process's run around the application: options, data root, session, signals, statistics.
#include "app/game_main.h"

#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/launch_options.h"
#include "app/manager.h"
#include "app/session_run.h"
#include "app/tick_stats.h"
#include "platform/core/termination.h"
#include "platform/fs/data_root.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/frame_loop.h"
#endif

namespace {

constexpr int kUsageError = 2;
constexpr int kNoDevice = 3;

// The device kind the options or the environment choose, made the process's choice; false
// with the reason when the name is wrong or this machine cannot have its context.
bool ChooseDevice(const LaunchOptions& options, std::string* error, int* status) {
  platform::gfx::DeviceKind kind = platform::gfx::kDefaultDeviceKind;
  *status = kUsageError;
  if (options.device) {
    kind = *options.device;
  } else if (!platform::gfx::DeviceKindFromEnvironment(&kind, error)) {
    return false;
  }
  platform::gfx::ChooseDeviceKind(kind);
  std::string reason;
  if (platform::gfx::DeviceKindAvailable(kind, &reason)) return true;
  *error = std::string("the ") + platform::gfx::DeviceKindName(kind) + " device cannot start here: " + reason;
  *status = kNoDevice;
  return false;
}

// What a run keeps until its end: in the browser the loop ends long after RunGame has returned.
struct GameRun {
  LaunchOptions options;
  const char* program = "";
  SessionRun session;
  TickStats stats;
};

// Starts everything the application runs in; false, with `status`, when the game cannot start.
bool StartRun(GameRun& run, int argc, const char* const* argv, int* status) {
  const LaunchOptions& options = run.options = ParseLaunchOptions(argc, argv);
  const char* program = run.program;
  *status = kUsageError;
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", program, options.error.c_str(), program);
    return false;
  }
  if (options.help) {
    PrintUsage(stdout);
    *status = 0;
    return false;
  }
  std::string error;
  if (!platform::UseDataRoot(options.dataDir, &error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return false;
  }
  if (!ChooseDevice(options, &error, status)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return false;
  }
  Manager::SetFirstScene(options.firstScene);
  if (!run.session.Start(options, error)) {
    std::fprintf(stderr, "%s: %s: %s\n", program, options.replay.empty() ? options.record.c_str() : options.replay.c_str(),
                 error.c_str());
    *status = kUsageError;
    return false;
  }
  if (options.stats) Application::CollectTickStats(&run.stats);
  platform::HandleTerminationSignals();
  return true;
}

int EndRun(GameRun& run, int exitCode) {
  std::string error;
  exitCode = run.session.Finish(exitCode, error);
  if (!error.empty()) std::fprintf(stderr, "%s: %s\n", run.program, error.c_str());
  platform::Shutdown();
  if (run.options.stats) PrintTickSummary(stdout, run.stats.Summarise());
  return exitCode;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's frames run the loop after this returns; the run and the application stay for them,
// and the page shows how the game ended once the loop is over.
int RunGame(int argc, const char* const* argv, const char* program) {
  struct WebRun {
    GameRun game;
    Application application;
  };
  auto* run = new WebRun;
  run->game.program = program;
  int status = 0;
  if (!StartRun(run->game, argc, argv, &status)) return status;
  if (!run->application.Init(platform::CurrentInstance(), nullptr, "", 0)) {
    platform::web::ShowEnded(EndRun(run->game, 0));
    return 0;
  }
  run->application.Run(
      [](void* context) {
        auto* run = static_cast<WebRun*>(context);
        platform::web::ShowEnded(EndRun(run->game, run->application.Uninit()));
      },
      run);
  return 0;
}
#else
int RunGame(int argc, const char* const* argv, const char* program) {
  GameRun run;
  run.program = program;
  int status = 0;
  if (!StartRun(run, argc, argv, &status)) return status;
  return EndRun(run, WinMain(platform::CurrentInstance(), nullptr, "", 0));
}
#endif
