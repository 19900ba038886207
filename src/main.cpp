// Process entry: the command line chooses the first scene, the application runs, then the
// window system is let go and, with --stats, the tick statistics printed. Ctrl+C and SIGTERM
// take the same way out as a confirmed quit.
#include <cstdio>

#include "app/application.h"
#include "app/launch_options.h"
#include "app/manager.h"
#include "app/tick_stats.h"
#include "platform/termination.h"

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
  Manager::SetFirstScene(options.firstScene);
  TickStats stats;
  if (options.stats) Application::CollectTickStats(&stats);
  platform::HandleTerminationSignals();
  const int exitCode = WinMain(platform::CurrentInstance(), nullptr, "", 0);
  platform::Shutdown();
  if (options.stats) PrintTickSummary(stdout, stats.Summarise());
  return exitCode;
}
