// A fast replay of 10 000 play-scene ticks: the answers decoded from a session file, each tick's
// update, every sixteenth tick's picture drawn and waited for, as `tarkvane --replay --fast`
// runs them. The ratio counter is the real time those ticks took to play (16 ms each) over the
// replay's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/manager.h"
#include "testing/bench_game.h"
#include "platform/gl/gl_context.h"
#include "platform/session/session_recorder.h"
#include "platform/session/session_replayer.h"

namespace {

constexpr int kTicks = 10'000;
constexpr int kDrawEvery = 16;
constexpr double kTickSeconds = 0.016;

// Runs the ticks through `journal`, drawing every sixteenth.
void RunTicks(platform::AnswerJournal& journal) {
  platform::SetJournal(&journal);
  for (int tick = 1; tick <= kTicks; ++tick) {
    journal.BeginTick();
    Manager::Get()->Update();
    if (tick % kDrawEvery == 0) {
      Manager::Get()->Draw();
      platform::gfx::FinishGlWork();
    }
  }
  platform::SetJournal(nullptr);
}

void BM_FastReplay(benchmark::State& state) {
  if (!StartBenchGame()) {
    state.SkipWithError("no offscreen OpenGL device");
    return;
  }
  const std::string path = (std::filesystem::temp_directory_path() / "tarkvane_bench.session").string();
  platform::SessionRecorder recorder;
  std::string error;
  if (!recorder.Open(path.c_str(), "1.01", "play", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  RunTicks(recorder);
  recorder.Finish();
  double seconds = 0;
  for (auto _ : state) {
    platform::SessionReplayer replayer;
    const auto start = std::chrono::steady_clock::now();
    if (!replayer.Open(path.c_str(), "1.01", error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    RunTicks(replayer);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!replayer.Divergence().empty()) state.SkipWithError(replayer.Divergence().c_str());
  }
  std::filesystem::remove(path);
  state.counters["ticks"] = kTicks;
  state.counters["real_time_over_replay"] = seconds > 0 ? kTicks * kTickSeconds / seconds : 0;
}
BENCHMARK(BM_FastReplay)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
