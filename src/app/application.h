// The application: the main window, the manager and the fixed-step loop that drives it.
#pragma once
#include <cstdint>
#include <memory>

#include "math/screen_size.h"
#include "platform/session/session_replayer.h"
#include "platform/window/window.h"

class Manager;
class TickStats;

class Application {
 public:
  static constexpr const char* kClassName = "Tarkvane!! ver1.01";
  static constexpr const char* kTitle = "Tarkvane!! ver1.01";
  static constexpr const char* kQuitQuestion = "終了しますか？";
  // The program version session files are made by and for.
  static constexpr const char* kVersion = "1.01";
  // No sizing border, but a maximise box: maximised, the picture is stretched over the screen.
  static constexpr std::uint32_t kWindowStyle =
      platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX | platform::WS_MAXIMIZEBOX;

  Application();
  ~Application();

  bool Init(platform::InstanceHandle instance, platform::InstanceHandle previous, const char* commandLine,
            int showCommand);
  // Runs the loop until the quit. On the desktop it returns then; in the browser the page's frame
  // callback drives the loop, Run returns at once and `ended` is called once the quit has come.
  void Run(void (*ended)(void* context) = nullptr, void* context = nullptr);
  int Uninit();

  // Ticks and the run's times go to `stats` from the next Run on; null stops collecting.
  static void CollectTickStats(TickStats* stats);

  // How the next Run is driven when a session is recorded or replayed, or digests are printed.
  struct Session {
    platform::AnswerJournal* journal = nullptr;   // told where each tick starts
    platform::SessionReplayer* replay = nullptr;  // the messages come from this recording
    bool fast = false;                            // each tick follows the last without waiting
    std::uint32_t digestEvery = 0;                // print the scene's digest every N ticks
  };
  static void UseSession(const Session& session);

  static platform::WindowHandle GetHwnd();
  static std::uint32_t GetFps();

 private:
  bool RegisterWindowClass(platform::InstanceHandle instance);
  bool CreateMainWindow(platform::InstanceHandle instance, int showCommand);

  struct Loop;
  // One browser frame of the loop; false once it has ended.
  bool RunFrame();
  void EndRun();

  static Application* instance_;
  static TickStats* tickStats_;
  static Session session_;

  platform::WindowHandle window_;
  platform::Message message_{};
  std::uint32_t fps_;
  std::unique_ptr<Manager> manager_;
  std::unique_ptr<Loop> loop_;
};

// Top-left corner that centres a window of `size` on a desktop of `desktop`, never negative.
platform::Rect CentredWindowRect(const platform::Rect& desktop, const platform::Rect& size);

// The main window's procedure: the quit question on close and on Escape.
std::intptr_t WndProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam);

// The program's entry: builds the application, runs it and returns the exit code.
int WinMain(platform::InstanceHandle instance, platform::InstanceHandle previous, const char* commandLine,
            int showCommand);
