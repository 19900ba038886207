// Process entry: the command line chooses the first scene, the data root and the session to
// record or replay, the application runs, then the window system is let go and, with --stats,
// the tick statistics printed. Ctrl+C and SIGTERM take the same way out as a confirmed quit.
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

}  // namespace

int main(int argc, char** argv) {
  const LaunchOptions options = ParseLaunchOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "tarkvane: %s (see tarkvane --help)\n", options.error.c_str());
    return kUsageError;
  }
  if (options.help) {
    PrintUsage(stdout);
    return 0;
  }
  std::string error;
  if (!platform::UseDataRoot(options.dataDir, &error)) {
    std::fprintf(stderr, "tarkvane: %s\n", error.c_str());
    return kUsageError;
  }
  Manager::SetFirstScene(options.firstScene);
  SessionRun session;
  if (!session.Start(options, error)) {
    std::fprintf(stderr, "tarkvane: %s: %s\n", options.replay.empty() ? options.record.c_str() : options.replay.c_str(),
                 error.c_str());
    return kUsageError;
  }
  TickStats stats;
  if (options.stats) Application::CollectTickStats(&stats);
  platform::HandleTerminationSignals();
  int exitCode = WinMain(platform::CurrentInstance(), nullptr, "", 0);
  exitCode = session.Finish(exitCode, error);
  if (!error.empty()) std::fprintf(stderr, "tarkvane: %s\n", error.c_str());
  platform::Shutdown();
  if (options.stats) PrintTickSummary(stdout, stats.Summarise());
  return exitCode;
}
