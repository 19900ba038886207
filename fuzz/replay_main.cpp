// Runs a fuzz target over files without libFuzzer: every regular file of each directory (or
// each file) named on the command line, in name order. Fails when there was nothing to run.
// As libFuzzer does, -timeout=N (seconds) and -rss_limit_mb=N bound each input: one that runs
// longer, or leaves the process's peak resident memory above the limit, fails the replay by name.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

struct Options {
  unsigned timeoutSeconds = 0;  // 0: no bound
  std::size_t rssLimitMb = 0;   // 0: no bound
  std::vector<std::filesystem::path> inputs;
};

// The value of `-name=N` in `arg`, or false when `arg` is another argument.
bool Flag(std::string_view arg, std::string_view name, std::size_t& value) {
  if (arg.substr(0, name.size() + 2) != "-" + std::string(name) + "=") return false;
  value = std::strtoull(std::string(arg.substr(name.size() + 2)).c_str(), nullptr, 10);
  return true;
}

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::size_t value = 0;
    if (Flag(argv[i], "timeout", value)) {
      options.timeoutSeconds = static_cast<unsigned>(value);
      continue;
    }
    if (Flag(argv[i], "rss_limit_mb", value)) {
      options.rssLimitMb = value;
      continue;
    }
    const std::filesystem::path path(argv[i]);
    if (!std::filesystem::is_directory(path)) {
      options.inputs.push_back(path);
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (entry.is_regular_file()) options.inputs.push_back(entry.path());
    }
  }
  std::sort(options.inputs.begin(), options.inputs.end());
  return options;
}

std::size_t PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::size_t>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

std::size_t CurrentRssMb() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / (std::size_t{1} << 20);
}

// libFuzzer's exit codes for the two bounds.
constexpr int kTimeoutExit = 70;
constexpr int kOutOfMemoryExit = 71;

// Ends the process at once, from whichever thread: the input may still be running.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& input, int exitCode) {
  std::fprintf(stderr, "==replay== %s on input: %s\n", what.c_str(), input.c_str());
  std::fflush(stderr);
  std::_Exit(exitCode);
}

// Watches the input being run from its own thread, so that an input that never returns, or
// grows without end, is stopped while it runs rather than after.
class Watchdog {
 public:
  explicit Watchdog(const Options& options) : options_(options) {
    if (options_.timeoutSeconds || options_.rssLimitMb) thread_ = std::thread([this] { Watch(); });
  }
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Begin(const std::filesystem::path& input) {
    std::lock_guard lock(mutex_);
    input_ = &input;
    start_ = std::chrono::steady_clock::now();
  }

  // After the input: its peak memory, which the polling may have missed between two looks.
  void End() {
    std::lock_guard lock(mutex_);
    if (options_.rssLimitMb && PeakRssMb() > options_.rssLimitMb) {
      Fail(RssMessage(PeakRssMb()), *input_, kOutOfMemoryExit);
    }
    input_ = nullptr;
  }

 private:
  static constexpr std::chrono::milliseconds kPoll{100};

  std::string RssMessage(std::size_t usedMb) const {
    return "out-of-memory (used: " + std::to_string(usedMb) + "Mb; exceeds: " + std::to_string(options_.rssLimitMb) +
           "Mb)";
  }

  void Watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kPoll, [this] { return done_; })) {
      if (!input_) continue;
      const auto elapsed = std::chrono::steady_clock::now() - start_;
      if (options_.timeoutSeconds && elapsed > std::chrono::seconds(options_.timeoutSeconds)) {
        Fail("timeout after " + std::to_string(options_.timeoutSeconds) + " s", *input_, kTimeoutExit);
      }
      if (const std::size_t rss = CurrentRssMb(); options_.rssLimitMb && rss > options_.rssLimitMb) {
        Fail(RssMessage(rss), *input_, kOutOfMemoryExit);
      }
    }
  }

  const Options& options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  const std::filesystem::path* input_ = nullptr;
  std::chrono::steady_clock::time_point start_;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  Watchdog watchdog(options);
  for (const auto& path : options.inputs) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    watchdog.Begin(path);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    watchdog.End();
  }
  std::printf("replayed %zu inputs\n", options.inputs.size());
  return options.inputs.empty() ? 1 : 0;
}
