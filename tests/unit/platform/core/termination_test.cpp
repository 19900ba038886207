// Ctrl+C and SIGTERM reach the program as the quit path of its message queue; a second one
// ends the process at once.
#include "platform/core/termination.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/window/window.h"

namespace {

std::vector<std::uint32_t> gMessages;

// Records what the window receives and answers WM_DESTROY the way the application does.
std::intptr_t RecordingProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) {
  gMessages.push_back(message);
  if (message == platform::WM_DESTROY) platform::PostQuitMessage(0);
  return platform::DefWindowProc(window, message, wParam, lParam);
}

// Gives SIGINT and SIGTERM back their dispositions when the test ends.
class TerminationSignals : public ::testing::Test {
 protected:
  void SetUp() override {
    sigaction(SIGINT, nullptr, &interrupt_);
    sigaction(SIGTERM, nullptr, &terminate_);
  }
  void TearDown() override {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGTERM, &terminate_, nullptr);
  }

 private:
  struct sigaction interrupt_ = {};
  struct sigaction terminate_ = {};
};

TEST_F(TerminationSignals, FirstSignalDestroysTheWindowAndQuitsWithZero) {
  platform::WindowClass windowClass;
  windowClass.name = "termination test";
  windowClass.procedure = RecordingProc;
  ASSERT_TRUE(platform::RegisterWindowClass(windowClass));
  platform::WindowHandle window = platform::CreateWindow(windowClass.name, "termination", 0, 0, 64, 64);
  ASSERT_NE(window, nullptr);
  platform::HandleTerminationSignals();
  raise(SIGTERM);

  platform::Message message;
  for (int pass = 0; pass < 10000 && message.message != platform::WM_QUIT; ++pass) {
    if (platform::PeekMessage(message) && message.message != platform::WM_QUIT) platform::DispatchMessage(message);
  }
  EXPECT_EQ(message.message, platform::WM_QUIT);
  EXPECT_EQ(message.wParam, 0u);
  EXPECT_FALSE(platform::IsWindowAlive(window));
  EXPECT_EQ(std::count(gMessages.begin(), gMessages.end(), platform::WM_DESTROY), 1);
  EXPECT_FALSE(platform::TakeTerminationRequest()) << "one signal, one request";
}

TEST(TerminationSignalsDeathTest, SecondSignalEndsTheProcessButAnIgnoredInterruptStaysIgnored) {
  EXPECT_EXIT(
      {
        platform::HandleTerminationSignals();
        raise(SIGTERM);
        raise(SIGTERM);
        std::exit(0);
      },
      testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(
      {
        signal(SIGINT, SIG_IGN);
        platform::HandleTerminationSignals();
        raise(SIGINT);
        raise(SIGINT);
        std::exit(platform::TakeTerminationRequest() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

// Sends SIGTERM to the whole process, as `kill` does, and returns once it has been taken:
// this thread blocks it, so another thread takes it.
void TerminateProcessFromAside() {
  sigset_t terminate;
  sigemptyset(&terminate);
  sigaddset(&terminate, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &terminate, nullptr);
  kill(getpid(), SIGTERM);
  sigset_t pending;
  do {
    std::this_thread::yield();
    sigpending(&pending);
  } while (sigismember(&pending, SIGTERM));
}

// The main thread inside a call that takes long and resumes after a handled signal, as a frame
// drawn by a software rasteriser waits for its drawing threads: the first signal waits for the
// frame, the second ends the process there.
TEST(TerminationSignalsDeathTest, SecondSignalEndsTheProcessWhileTheMainThreadWaits) {
  EXPECT_EXIT(
      {
        platform::HandleTerminationSignals();
        std::thread aside([] {
          TerminateProcessFromAside();
          TerminateProcessFromAside();
        });
        aside.join();
        std::exit(platform::TakeTerminationRequest() ? 1 : 0);
      },
      testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
