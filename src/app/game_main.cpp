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

namespace {

constexpr int kUsageError = 2;
constexpr int kNoDevice = 3;

// The device kind the options or the environment choose, made the process's choice; false
// with the reason when the name is wrong or this machine cannot have its context.
bool ChooseDevice(const LaunchOptions& options, std::string* error, int* status) {
  platform::gfx::DeviceKind kind = platform::gfx::DeviceKind::kFixed;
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

}  // namespace

int RunGame(int argc, const char* const* argv, const char* program) {
  const LaunchOptions options = ParseLaunchOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", program, options.error.c_str(), program);
    return kUsageError;
  }
  if (options.help) {
    PrintUsage(stdout);
    return 0;
  }
  std::string error;
  if (!platform::UseDataRoot(options.dataDir, &error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return kUsageError;
  }
  int status = 0;
  if (!ChooseDevice(options, &error, &status)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return status;
  }
  Manager::SetFirstScene(options.firstScene);
  SessionRun session;
  if (!session.Start(options, error)) {
    std::fprintf(stderr, "%s: %s: %s\n", program, options.replay.empty() ? options.record.c_str() : options.replay.c_str(),
                 error.c_str());
    return kUsageError;
  }
  TickStats stats;
  if (options.stats) Application::CollectTickStats(&stats);
  platform::HandleTerminationSignals();
  int exitCode = WinMain(platform::CurrentInstance(), nullptr, "", 0);
  exitCode = session.Finish(exitCode, error);
  if (!error.empty()) std::fprintf(stderr, "%s: %s\n", program, error.c_str());
  platform::Shutdown();
  if (options.stats) PrintTickSummary(stdout, stats.Summarise());
  return exitCode;
}
