// Application start-up, window procedure and teardown around the tick loop.
#include "app/application.h"

#include <cstdio>
#include <optional>

#include "app/manager.h"
#include "app/message_sources.h"
#include "app/tick_loop.h"
#include "app/tick_stats.h"
#include "platform/core/clock.h"
#include "platform/window/message_box.h"
#include "platform/core/performance_counter.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/frame_loop.h"
#endif

Application* Application::instance_ = nullptr;
TickStats* Application::tickStats_ = nullptr;
Application::Session Application::session_;

namespace {

// The page ticks from animation frames, timed by the frame's own time: read when the callback
// runs, a frame whose callback was late would leave the next one short of the period and untimed.
class PlatformClock : public MicrosecondClock {
 public:
#ifdef __EMSCRIPTEN__
  std::uint32_t Now() override { return platform::web::FrameTimeMicroseconds(); }
#else
  std::uint32_t Now() override { return platform::TimeGetTimeMicroseconds(); }
#endif
};

class PlatformSleeper : public Sleeper {
 public:
  void Sleep(std::uint32_t microseconds) override { platform::WaitMessage(microseconds); }
};

// Time that passes only by sleeping: each rest brings the next tick, so ticks follow each other
// as fast as they run. The overrun by the loop's poll margin spares it the polling passes.
class SteppedTime : public MicrosecondClock, public Sleeper {
 public:
  std::uint32_t Now() override { return now_; }
  void Sleep(std::uint32_t microseconds) override { now_ += microseconds + TickLoop::kPollMarginUs; }

 private:
  std::uint32_t now_ = 0;
};

std::int64_t NowNs() {
  std::int64_t count = 0;
  std::int64_t frequency = 1;
  platform::QueryPerformanceCounter(&count);
  platform::QueryPerformanceFrequency(&frequency);
  return static_cast<std::int64_t>(static_cast<long double>(count) * 1e9L / static_cast<long double>(frequency));
}

RunTimes NowRunTimes() { return {NowNs(), platform::ProcessCpuNanoseconds(), platform::ThreadCpuNanoseconds()}; }

constexpr std::uint32_t kFastDrawEvery = 16;
constexpr int kFastPassesPerFrame = 2 * kFastDrawEvery;

class ManagerTick : public TickHandler {
 public:
  ManagerTick(Manager* manager, TickStats* stats, const Application::Session& session)
      : manager_(manager), stats_(stats), session_(session) {}
  void Tick(std::uint32_t startUs) override {
    const std::int64_t startNs = NowNs();
    if (session_.journal) session_.journal->BeginTick();
    manager_->Update();
    ++ticks_;
    if (session_.digestEvery && ticks_ % session_.digestEvery == 0) {
      // Flushed at once: the debug console writes to the same output unbuffered, and its lines
      // belong before the digest of their tick.
      std::printf("tick %u digest %016llx\n", ticks_, static_cast<unsigned long long>(manager_->Digest()));
      std::fflush(stdout);
    }
    const std::int64_t updatedNs = NowNs();
    // Drawing changes nothing a tick depends on, so a fast replay shows only every few ticks'
    // picture: on a software rasteriser the draw costs far more than the update.
    if (!session_.fast || ticks_ % kFastDrawEvery == 0) manager_->Draw();
    if (!stats_) return;
    // The loop's clock wraps at 2^32 us; its differences extend it to a 64-bit tick time.
    loopNs_ += std::int64_t{static_cast<std::uint32_t>(startUs - lastStartUs_)} * 1000;
    lastStartUs_ = startUs;
    stats_->RecordTick(loopNs_, updatedNs - startNs, NowNs() - updatedNs);
  }

 private:
  Manager* manager_;
  TickStats* stats_;
  const Application::Session& session_;
  std::uint32_t ticks_ = 0;
  std::uint32_t lastStartUs_ = 0;
  std::int64_t loopNs_ = 0;
};

// A question that could not be shown at all (answer 0) counts as Yes, so that a machine where
// no box works never locks the user in.
int AskQuit() {
  const int answer = platform::MessageBox(Application::kQuitQuestion, Application::kTitle,
                                          platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2);
  return answer == 0 ? platform::IDYES : answer;
}

}  // namespace

Application::Application() : window_(nullptr), fps_(0) {
  if (!instance_) instance_ = this;
}

bool Application::Init(platform::InstanceHandle instance, platform::InstanceHandle, const char*, int showCommand) {
  RegisterWindowClass(instance);
  if (!CreateMainWindow(instance, showCommand)) {
    platform::MessageBox("Application Dont Play!!", "Application ERROR!!", platform::MB_OK);
    return false;
  }
  manager_ = Manager::Create();
  manager_->Init(window_, true);
  return true;
}

bool Application::RegisterWindowClass(platform::InstanceHandle instance) {
  platform::WindowClass windowClass;
  windowClass.name = kClassName;
  windowClass.procedure = WndProc;
  windowClass.instance = instance;
  windowClass.crossCursor = true;
  return platform::RegisterWindowClass(windowClass);
}

platform::Rect CentredWindowRect(const platform::Rect& desktop, const platform::Rect& size) {
  const int left = size.Width() > desktop.Width() ? 0 : (desktop.Width() - size.Width()) / 2;
  const int top = size.Height() > desktop.Height() ? 0 : (desktop.Height() - size.Height()) / 2;
  return {left, top, left + size.Width(), top + size.Height()};
}

bool Application::CreateMainWindow(platform::InstanceHandle, int) {
  const platform::Rect adjusted = platform::AdjustWindowRect({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
  const platform::Rect placed = CentredWindowRect(platform::DesktopRect(), adjusted);
  window_ = platform::CreateWindow(kClassName, kTitle, placed.left, placed.top, placed.Width(), placed.Height(),
                                   kWindowStyle);
  if (!window_) return false;
  platform::ShowWindow(window_);
  return true;
}

// What drives the ticks, alive for the whole run: in the browser the loop outlives Run's call.
struct Application::Loop {
  Loop(Manager* manager, TickStats* stats, const Session& session, std::uint32_t& fps, platform::Message& last)
      : tick(manager, stats, session),
        loop(Messages(session), session.fast ? static_cast<MicrosecondClock&>(steppedTime) : platformClock,
             session.fast ? static_cast<Sleeper&>(steppedTime) : platformSleeper, tick, fps, last) {}

  MessageSource& Messages(const Session& session) {
    if (session.replay) return replayedMessages.emplace(*session.replay);
    return session.journal ? static_cast<MessageSource&>(recordedMessages) : platformMessages;
  }

  PlatformMessages platformMessages;
  RecordedMessages recordedMessages;
  std::optional<ReplayedMessages> replayedMessages;
  PlatformClock platformClock;
  PlatformSleeper platformSleeper;
  SteppedTime steppedTime;
  ManagerTick tick;
  TickLoop loop;
  RunTimes start = NowRunTimes();
  void (*ended)(void*) = nullptr;
  void* context = nullptr;
};

Application::~Application() = default;

void Application::Run(void (*ended)(void* context), void* context) {
  platform::TimeBeginPeriod(1);
  loop_ = std::make_unique<Loop>(manager_.get(), tickStats_, session_, fps_, message_);
  loop_->ended = ended;
  loop_->context = context;
#ifdef __EMSCRIPTEN__
  loop_->loop.Start();
  platform::web::RunOnFrames([](void* self) { return static_cast<Application*>(self)->RunFrame(); }, this);
#else
  loop_->loop.Run();
  EndRun();
#endif
}

// A fast replay's clock moves only as the loop rests: it takes several passes a frame, a tick
// every other one, and draws every sixteenth tick as on the desktop.
bool Application::RunFrame() {
  const int passes = session_.fast ? kFastPassesPerFrame : 1;
  for (int pass = 0; pass < passes; ++pass) {
    if (loop_->loop.RunFrame()) continue;
    EndRun();
    return false;
  }
  return true;
}

void Application::EndRun() {
  if (tickStats_) tickStats_->RecordRun(loop_->start, NowRunTimes());
  if (loop_->ended) loop_->ended(loop_->context);
}

void Application::CollectTickStats(TickStats* stats) { tickStats_ = stats; }

void Application::UseSession(const Session& session) { session_ = session; }

int Application::Uninit() {
  manager_.reset();
  platform::TimeEndPeriod(1);
  return static_cast<int>(message_.wParam);
}

platform::WindowHandle Application::GetHwnd() { return instance_ ? instance_->window_ : nullptr; }

std::uint32_t Application::GetFps() { return instance_ ? instance_->fps_ : 0; }

std::intptr_t WndProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam) {
  switch (message) {
    case platform::WM_DESTROY:
      platform::PostQuitMessage(0);
      break;
    case platform::WM_CLOSE:
      if (AskQuit() == platform::IDNO) message = platform::WM_NULL;
      break;
    case platform::WM_KEYDOWN:
      if (wParam == platform::VK_ESCAPE && AskQuit() == platform::IDYES) platform::DestroyWindow(window);
      break;
    default:
      break;
  }
  return platform::DefWindowProc(window, message, wParam, lParam);
}

int WinMain(platform::InstanceHandle instance, platform::InstanceHandle previous, const char* commandLine,
            int showCommand) {
  Application application;
  if (!application.Init(instance, previous, commandLine, showCommand)) return 0;
  application.Run();
  return application.Uninit();
}
