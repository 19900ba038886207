// The console banner, DebugLog's answers on files and pipes, the log file and the viewer hand-off.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "debug/debug_console.h"
#include "debug/log_file.h"
#include "platform/fs/opener.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `body` with standard output sent to a file; returns what was written.
template <typename Body>
std::string CaptureStdout(Body body) {
  const fs::path file = fs::temp_directory_path() / "tarkvane_console.txt";
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  FILE* out = std::fopen(file.c_str(), "w");
  dup2(fileno(out), STDOUT_FILENO);
  body();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::fclose(out);
  return ReadAll(file);
}

int OpenDescriptors() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Ends the test process if a write blocks: a generous limit, not a timing measure.
class HangGuard {
 public:
  HangGuard() { alarm(30); }
  ~HangGuard() { alarm(0); }
};

// A small pipe that only the test reads. The console is opened while standard output is the
// pipe, and standard output is given back at once, so the test's own messages stay visible.
class ConsolePipe {
 public:
  ConsolePipe() {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    reader_ = ends[0];
    writer_ = ends[1];
    fcntl(reader_, F_SETFL, O_NONBLOCK);
    fcntl(writer_, F_SETPIPE_SZ, 4096);
  }
  ~ConsolePipe() {
    DebugConsole::Uninit();
    close(writer_);
    CloseReader();
  }
  void InitConsole() {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(writer_, STDOUT_FILENO);
    DebugConsole::Init();
    dup2(saved, STDOUT_FILENO);
    close(saved);
  }
  // Everything written so far that the pipe still holds.
  std::string Take() {
    std::string text;
    char chunk[4096];
    for (ssize_t n; reader_ >= 0 && (n = read(reader_, chunk, sizeof chunk)) > 0;) text.append(chunk, n);
    return text;
  }
  void CloseReader() {
    if (reader_ >= 0) close(reader_);
    reader_ = -1;
  }
  // Whether the description that standard output had is still a blocking one.
  bool OutputBlocks() const { return (fcntl(writer_, F_GETFL) & O_NONBLOCK) == 0; }

 private:
  int reader_ = -1;
  int writer_ = -1;
};

bool SigpipePending() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE);
}

bool WaitFor(const fs::path& path) {
  for (int i = 0; i < 100 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return fs::exists(path);
}

}  // namespace

TEST(DebugConsole, BannerThenLogContinuesTheLastLineUntilUninit) {
  EXPECT_FALSE(DebugLog("before %d", 1));
  std::string text;
  bool afterUninit = true;
  text = CaptureStdout([&] {
    DebugConsole::Init();
    EXPECT_TRUE(DebugLog("x=%d\n", 42));
    EXPECT_TRUE(DebugConsole::DebugLog("y=%d\n", 7));
    DebugConsole::Uninit();
    afterUninit = DebugLog("gone");
  });
  EXPECT_FALSE(afterUninit);
  const std::string banner =
      " DebugConsole 1.01(v2.7.13:a06454b1afa1, Dec 17 2016, 20:53:40) [MSC v.1500 64 bit (AMD64)] on win32) \n"
      " DebugConsole : output show status \n"
      " & output DebugInfo \n"
      " How to use : Call : static Member Function -> DebugLog( ... ) \n"
      " DebugLog is Using like printf \n"
      " -- Start DebugConsole -- \n\n\n > ";
  EXPECT_EQ(text, banner + "x=42\ny=7\n");
}

TEST(DebugConsole, OverlongTextIsCutAt255Characters) {
  const std::string longText(1000, 'a');
  const std::string text = CaptureStdout([&] {
    DebugConsole::Init();
    DebugLog("%s", longText.c_str());
    DebugConsole::Uninit();
  });
  EXPECT_EQ(text.size(), text.find(" > ") + 3 + 255);
}

TEST(DebugConsole, SecondInitWritesAndOpensNothing) {
  ConsolePipe out;
  out.InitConsole();
  EXPECT_NE(out.Take().find(" > "), std::string::npos);
  const int descriptors = OpenDescriptors();
  out.InitConsole();
  EXPECT_EQ(OpenDescriptors(), descriptors);
  EXPECT_EQ(out.Take(), "");
}

// A pipe nobody reads fills up; the lines that do not fit are dropped at once, and the console
// takes lines again as soon as the reader catches up. Standard output itself stays blocking.
TEST(DebugConsole, FullPipeDropsLinesWithoutWaiting) {
  const HangGuard guard;
  ConsolePipe out;
  out.InitConsole();
  out.Take();
  const std::string line = std::string(200, 'x') + "\n";
  int written = 0;
  while (written < 1000 && DebugLog("%s", line.c_str())) ++written;
  EXPECT_LT(written, 1000) << "a 4 KiB pipe took 200 KB";
  EXPECT_TRUE(out.OutputBlocks());
  std::string expected;
  for (int i = 0; i < written; ++i) expected += line;
  EXPECT_EQ(out.Take(), expected) << "the dropped line left nothing behind";
  EXPECT_TRUE(DebugLog("after\n"));
  EXPECT_EQ(out.Take(), "after\n");
}

// A reader that went away (`| head`) costs the process nothing: no SIGPIPE ends it or is left
// pending, and the console answers false from then on.
TEST(DebugConsole, ClosedPipeAnswersFalseAndTheProcessLives) {
  const HangGuard guard;
  ConsolePipe out;
  out.InitConsole();
  out.CloseReader();
  EXPECT_FALSE(DebugLog("nobody reads this\n"));
  EXPECT_FALSE(DebugConsole::DebugLog("nor this\n"));
  EXPECT_FALSE(SigpipePending());
  EXPECT_TRUE(out.OutputBlocks());
}

TEST(CLogFile, TruncatesAtOpenAndWritesNothingWhileClosed) {
  const fs::path path = fs::temp_directory_path() / "tarkvane_log_test.txt";
  std::ofstream(path) << "old contents";
  const std::string pathText = path.string();
  CLogFile log;
  log.Print("before open %d\n", 1);
  ASSERT_EQ(log.Open(pathText.c_str()), S_OK);
  log.Print("line %d\n", 2);
  log.Close();
  log.Print("after close\n");
  EXPECT_EQ(ReadAll(path), "line 2\n");
  fs::remove(path);
}

// A second Open starts the file afresh without keeping the first stream open (and its lines
// waiting in its buffer).
TEST(CLogFile, OpeningAgainClosesTheFirstFile) {
  const fs::path path = fs::temp_directory_path() / "tarkvane_log_reopen.txt";
  const std::string pathText = path.string();
  const int before = OpenDescriptors();
  CLogFile log;
  ASSERT_EQ(log.Open(pathText.c_str()), S_OK);
  log.Print("first\n");
  ASSERT_EQ(log.Open(), S_OK);
  log.Print("second\n");
  log.Close();
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(ReadAll(path), "second\n");
  fs::remove(path);
}

TEST(CLogFile, OpenFailureAnswersFail) {
  CLogFile log;
  EXPECT_EQ(log.Open("/nonexistent-dir/log.txt"), E_FAIL);
  EXPECT_EQ(log.Open(), E_FAIL);  // the remembered path still fails
}

TEST(OpenForViewing, ShellMetacharactersStayOneArgument) {
  const fs::path dir = fs::temp_directory_path() / "tarkvane_opener";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // `touch` stands in for the viewer: it creates exactly the file it is given.
  const std::string name = "log;touch PWNED $(touch PWNED2) `touch PWNED3`|true&& touch PWNED4";
  const fs::path target = dir / name;
  ASSERT_GT(platform::OpenForViewing(target.string(), "touch"), 0);
  EXPECT_TRUE(WaitFor(target));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (const char* marker : {"PWNED", "PWNED2", "PWNED3", "PWNED4"}) {
    EXPECT_FALSE(fs::exists(dir / marker)) << marker;
    EXPECT_FALSE(fs::exists(marker)) << marker;
  }
  fs::remove_all(dir);
}
