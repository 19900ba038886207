// Fuzz target for the game's logic: the input scripts a session (keys, mouse, joystick,
// controllers, focus and cursor, tick by tick), which is recorded while the play, title or demo
// scene runs on an offscreen window, then replayed from the recording; the replay must follow
// the recording to its end with the same scene digest every tick.
//
// Input: byte 0 picks the scene, bytes 1-2 (little-endian) the tick count (1..kMaxTicks), then
// operations, each a byte whose top three bits are its kind and low five its argument:
//   0 wait       run arg+1 ticks with the inputs as they are
//   1 long wait  run (arg+1) * 32 ticks
//   2 key        toggle the key whose code is the next byte
//   3 mouse      move by the next three signed bytes (x, y, wheel); arg bit 3 toggles button arg & 7
//   4 controller user arg & 3: arg bit 2 plugs or unplugs it, else the next 12 bytes are its pad
//   5 joystick   arg & 7: 0-5 the axis from the next two bytes, 6 toggle the button of the next
//                byte, 7 the first point of view from the next byte (255 centred)
//   6 window     arg bit 0 toggles focus, bit 1 refocuses, bit 2 sets the cursor from the next
//                four bytes (two signed 16-bit numbers)
//   7 draw       draw the next tick's picture (drawing changes no state, only exercises it)
// Once the operations run out the remaining ticks run with the inputs held.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/launch_options.h"
#include "app/manager.h"
#include "platform/session/journaled_state_source.h"
#include "platform/session/session_recorder.h"
#include "platform/session/session_replayer.h"
#include "platform/window/window.h"
#include "render/texture_registry.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kMaxTicks = 2000;
constexpr const char* kScenes[] = {"play", "title", "demo"};
constexpr std::size_t kHeaderBytes = 3;
constexpr const char* kWindowClass = "tarkvane game fuzz";

// The raw states the script has set; it answers for any window, since the one window of this
// program is the game's.
class ScriptedStates : public platform::RawStateSource {
 public:
  std::uint8_t keys[platform::kKeyboardStateSize] = {};
  platform::MouseTotals mouse;
  platform::DIJOYSTATE2 joystick{};
  platform::XINPUT_STATE controllers[platform::XUSER_MAX_COUNT] = {};
  bool connected[platform::XUSER_MAX_COUNT] = {};
  platform::Point cursor;
  bool focused = true;
  std::uint32_t focusGains = 0;
  // Calls made of this source: a replay must make none.
  int asked = 0;

  ScriptedStates() { std::memset(joystick.rgdwPOV, 0xFF, sizeof joystick.rgdwPOV); }

  bool Open(platform::DeviceKind) override { return Asked(); }
  void Close(platform::DeviceKind) override { Asked(); }
  bool IsWindow(platform::WindowHandle) override { return Asked(); }
  std::uint32_t FocusSerial(platform::WindowHandle) override {
    Asked();
    return focused ? focusGains + 1 : 0;
  }
  bool ReadKeyboard(std::uint8_t (&out)[platform::kKeyboardStateSize]) override {
    std::memcpy(out, keys, sizeof keys);
    return Asked();
  }
  bool ReadMouse(platform::MouseTotals& out) override {
    out = mouse;
    return Asked();
  }
  bool ReadJoystick(platform::DIJOYSTATE2& out) override {
    out = joystick;
    return Asked();
  }
  bool ReadController(std::uint32_t user, platform::XINPUT_STATE& out) override {
    Asked();
    if (user >= platform::XUSER_MAX_COUNT || !connected[user]) return false;
    out = controllers[user];
    return true;
  }
  void CloseController(std::uint32_t) override { Asked(); }
  bool CursorPosition(platform::Point& out) override {
    out = cursor;
    return Asked();
  }
  bool GetClientArea(platform::WindowHandle, platform::ClientArea& area) override {
    area = {{0, 0}, {1280, 720}, {1280, 720}};
    return Asked();
  }

 private:
  bool Asked() {
    ++asked;
    return true;
  }
};

// Reads the operations of the input and applies them to the states before each tick.
class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size, ScriptedStates& states)
      : data_(data), size_(size), states_(states) {}

  // Applies operations up to the next wait; returns whether this tick's picture is drawn.
  bool BeforeTick() {
    if (waiting_ > 0) {
      --waiting_;
      return false;
    }
    bool draw = false;
    while (position_ < size_ && waiting_ == 0) {
      const std::uint8_t op = data_[position_++];
      draw |= Apply(op >> 5, op & 31);
    }
    if (waiting_ > 0) --waiting_;
    return draw;
  }

 private:
  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  std::int16_t Short() {
    const std::uint8_t low = Byte();
    return static_cast<std::int16_t>(low | Byte() << 8);
  }

  bool Apply(int kind, int arg) {
    switch (kind) {
      case 0: waiting_ = static_cast<std::uint32_t>(arg) + 1; break;
      case 1: waiting_ = (static_cast<std::uint32_t>(arg) + 1) * 32; break;
      case 2: states_.keys[Byte()] ^= platform::kDown; break;
      case 3: Mouse(arg); break;
      case 4: Controller(arg); break;
      case 5: Joystick(arg); break;
      case 6: Window(arg); break;
      default: return true;
    }
    return false;
  }

  void Mouse(int arg) {
    states_.mouse.x += static_cast<std::uint32_t>(static_cast<std::int8_t>(Byte()));
    states_.mouse.y += static_cast<std::uint32_t>(static_cast<std::int8_t>(Byte()));
    states_.mouse.wheel += static_cast<std::uint32_t>(static_cast<std::int8_t>(Byte()));
    if (arg & 8) states_.mouse.buttons[arg & 7] ^= platform::kDown;
  }

  void Controller(int arg) {
    const int user = arg & 3;
    if (arg & 4) {
      states_.connected[user] = !states_.connected[user];
      return;
    }
    platform::XINPUT_STATE& state = states_.controllers[user];
    platform::XINPUT_GAMEPAD& pad = state.Gamepad;
    pad.wButtons = static_cast<std::uint16_t>(Short());
    pad.bLeftTrigger = Byte();
    pad.bRightTrigger = Byte();
    pad.sThumbLX = Short();
    pad.sThumbLY = Short();
    pad.sThumbRX = Short();
    pad.sThumbRY = Short();
    ++state.dwPacketNumber;
    states_.connected[user] = true;
  }

  void Joystick(int arg) {
    platform::DIJOYSTATE2& joystick = states_.joystick;
    std::int32_t* axes[] = {&joystick.lX, &joystick.lY, &joystick.lZ, &joystick.lRx, &joystick.lRy, &joystick.lRz};
    const int field = arg & 7;
    if (field < 6) {
      *axes[field] = Short();
    } else if (field == 6) {
      joystick.rgbButtons[Byte() & 127] ^= platform::kDown;
    } else {
      const std::uint8_t pov = Byte();
      joystick.rgdwPOV[0] = pov == 255 ? platform::kPovCentred : pov * 150u;
    }
  }

  void Window(int arg) {
    if (arg & 1) {
      states_.focused = !states_.focused;
      if (states_.focused) ++states_.focusGains;
    }
    if (arg & 2) ++states_.focusGains;
    if (arg & 4) {
      states_.cursor.x = Short();
      states_.cursor.y = Short();
    }
  }

  const std::uint8_t* data_;
  std::size_t size_;
  ScriptedStates& states_;
  std::size_t position_ = kHeaderBytes;
  std::uint32_t waiting_ = 0;
};

std::intptr_t FuzzWindowProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
  return platform::DefWindowProc(window, message, wParam, lParam);
}

// The one window every run draws on: the window system has few slots, so it is made once.
platform::WindowHandle GameWindow() {
  static const platform::WindowHandle window = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("TARKVANE_HEADLESS_BOXES", "1", 0);
    platform::WindowClass windowClass;
    windowClass.name = kWindowClass;
    windowClass.procedure = FuzzWindowProc;
    // The input devices open only for a window of the program's instance.
    windowClass.instance = platform::CurrentInstance();
    platform::RegisterWindowClass(windowClass);
    return platform::CreateWindow(kWindowClass, "game fuzz", 0, 0, 1280, 720);
  }();
  return window;
}

// Runs `ticks` ticks of the scene from a new manager, with the devices reading `states`
// through `journal`; draws the ticks `script` asks for (none without one). Each tick's digest.
std::vector<std::uint64_t> Run(const SceneChoice& scene, std::uint32_t ticks, ScriptedStates& states, Script* script,
                               platform::AnswerJournal& journal) {
  platform::JournaledStateSource source(states);
  platform::SetRawStateSource(&source);
  platform::SetJournal(&journal);
  // The title's meeting count belongs to the process's run; each run here starts as a new one.
  CWorld::SetMeetingCount(0);
  Manager::SetFirstScene(scene.kind);
  std::unique_ptr<Manager> manager = Manager::Create();
  manager->Init(GameWindow(), true);
  std::vector<std::uint64_t> digests;
  digests.reserve(ticks);
  for (std::uint32_t tick = 0; tick < ticks; ++tick) {
    const bool draw = script && script->BeforeTick();
    journal.BeginTick();
    manager->Update();
    digests.push_back(manager->Digest());
    if (draw) manager->Draw();
  }
  manager.reset();
  ReleaseAllTextures();
  platform::SetJournal(nullptr);
  platform::SetRawStateSource(nullptr);
  return digests;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "game fuzz: %s\n", why.c_str());
  std::abort();
}

std::string SessionPath() {
  const std::string name = "tarkvane_game_fuzz_" + std::to_string(getpid()) + ".session";
  return (std::filesystem::temp_directory_path() / name).string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderBytes) return 0;
  if (!GameWindow()) Fail("no offscreen window");
  const SceneChoice scene = *FindSceneChoice(kScenes[data[0] % std::size(kScenes)]);
  const std::uint32_t ticks = 1 + (data[1] | data[2] << 8) % kMaxTicks;
  const std::string path = SessionPath();
  std::string error;

  platform::SessionRecorder recorder;
  if (!recorder.Open(path.c_str(), Application::kVersion, scene.name, error)) Fail(error);
  ScriptedStates scripted;
  Script script(data, size, scripted);
  const std::vector<std::uint64_t> recorded = Run(scene, ticks, scripted, &script, recorder);
  if (!recorder.Finish()) Fail("the recording could not be written");

  platform::SessionReplayer replayer;
  const bool opened = replayer.Open(path.c_str(), Application::kVersion, error);
  std::filesystem::remove(path);
  if (!opened) Fail("the recording is refused: " + error);
  ScriptedStates untouched;
  const std::vector<std::uint64_t> replayed = Run(scene, ticks, untouched, nullptr, replayer);
  if (!replayer.Divergence().empty()) Fail(replayer.Divergence());
  if (!replayer.Ended()) Fail("the replay stopped before the recording's end");
  if (untouched.asked) Fail("the replay asked the system's input");
  for (std::uint32_t tick = 0; tick < ticks; ++tick) {
    if (replayed[tick] != recorded[tick]) Fail("the replay's digest differs at tick " + std::to_string(tick + 1));
  }
  return 0;
}
