// The console banner, DebugLog's answers, the log file and the viewer hand-off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "debug/debug_console.h"
#include "debug/log_file.h"
#include "platform/opener.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so the captured bytes, line endings included, come back unchanged.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `body` with standard output sent to a file; returns what was written.
template <typename Body>
std::string CaptureStdout(Body body) {
  // stdout is flushed before the redirection and again before restoring it, so buffered text lands
  // on the correct side; the dup'ed descriptor is what dup2 restores afterwards.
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

bool WaitFor(const fs::path& path) {
  // Polls up to 100 times at 50 ms, about five seconds, because the viewer runs as a separate
  // process and may create the file later.
  for (int i = 0; i < 100 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return fs::exists(path);
}

}  // namespace

TEST(DebugConsole, BannerThenLogContinuesTheLastLineUntilUninit) {
  // Before Init, DebugLog prints nothing and answers false; after Uninit it answers false again,
  // and its text never reaches stdout.
  EXPECT_FALSE(DebugLog("before %d", 1));
  std::string text;
  bool afterUninit = true;
  text = CaptureStdout([&] {
    DebugConsole::Init();
    EXPECT_TRUE(DebugLog("x=%d\n", 42));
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
  // The banner ends with a " > " prompt, and the logged text follows it directly with nothing
  // before or after.
  EXPECT_EQ(text, banner + "x=42\n");
}

TEST(DebugConsole, OverlongTextIsCutAt255Characters) {
  const std::string longText(1000, 'a');
  const std::string text = CaptureStdout([&] {
    DebugConsole::Init();
    DebugLog("%s", longText.c_str());
    DebugConsole::Uninit();
  });
  // Worked: the 1000 'a's leave exactly 255 characters after the prompt, so the output size is the
  // prompt's offset, plus 3 for " > ", plus 255.
  EXPECT_EQ(text.size(), text.find(" > ") + 3 + 255);
}

TEST(CLogFile, TruncatesAtOpenAndWritesNothingWhileClosed) {
  const fs::path path = fs::temp_directory_path() / "tarkvane_log_test.txt";
  // Old contents are written first to show that Open truncates; the Print calls before Open and
  // after Close must add nothing.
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

TEST(CLogFile, OpenFailureAnswersFail) {
  CLogFile log;
  // A path inside a directory that doesn't exist makes Open answer E_FAIL, and Open with no
  // argument reuses that same path.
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
  // A positive answer means the viewer was started; WaitFor then expects touch to create a file
  // whose name is the whole string.
  ASSERT_GT(platform::OpenForViewing(target.string(), "touch"), 0);
  EXPECT_TRUE(WaitFor(target));
  // The extra pause gives any stray command time to run before the markers are checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (const char* marker : {"PWNED", "PWNED2", "PWNED3", "PWNED4"}) {
    EXPECT_FALSE(fs::exists(dir / marker)) << marker;
    EXPECT_FALSE(fs::exists(marker)) << marker;
  }
  fs::remove_all(dir);
}
