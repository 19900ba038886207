// Raw input states read from SDL2. Motion, wheel and focus changes are caught by an event
// watch as the message loop pumps events, so they are complete however the loop consumes
// the queue; key and button states come from SDL's own tables, which the same pump updates.
#include "platform/input/sdl_raw_state_source.h"

#include <algorithm>
#include <cstring>

#include "platform/input/controller_map.h"
#include "platform/input/key_map.h"
#include "platform/window/window_native.h"

namespace platform {
namespace {

// Game controllers are read whether or not the window has focus; the joystick device
// applies its own foreground rule. XInput's button bits name positions (A is the bottom face
// button on every pad), while SDL by default follows the printed labels, which swaps A/B and
// X/Y on Nintendo-layout pads. SDL picks its mappings when the subsystem starts, so the hint
// goes first, and above any environment setting.
bool EnsureJoysticks() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0", SDL_HINT_OVERRIDE);
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SDL_JoystickID OpenFirstJoystick() {
  if (SDL_NumJoysticks() < 1) return -1;
  SDL_Joystick* joystick = SDL_JoystickOpen(0);
  return joystick ? SDL_JoystickInstanceID(joystick) : -1;
}

std::uint32_t PovFromHat(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return kPovCentred;
  }
}

// SDL's mouse buttons in the order of the record's button bytes: left, right, middle, X1, X2.
constexpr int kMouseButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1, SDL_BUTTON_X2};

constexpr std::int32_t DIJOYSTATE2::*kJoystickAxes[] = {&DIJOYSTATE2::lX,  &DIJOYSTATE2::lY,  &DIJOYSTATE2::lZ,
                                                        &DIJOYSTATE2::lRx, &DIJOYSTATE2::lRy, &DIJOYSTATE2::lRz};

}  // namespace

bool SdlRawStateSource::OpenJoystick() {
  if (joystickUsers_ == 0) {
    if (!EnsureJoysticks()) return false;
    joystick_ = OpenFirstJoystick();
    if (joystick_ < 0) return false;
  }
  ++joystickUsers_;
  return true;
}

bool SdlRawStateSource::Open(DeviceKind kind) {
  if (kind == DeviceKind::Joystick && !OpenJoystick()) return false;
  if (openDevices_++ == 0) SDL_AddEventWatch(Watch, this);
  return true;
}

void SdlRawStateSource::Close(DeviceKind kind) {
  if (kind == DeviceKind::Joystick && --joystickUsers_ == 0) CloseJoystick();
  if (--openDevices_ == 0) SDL_DelEventWatch(Watch, this);
}

void SdlRawStateSource::CloseJoystick() {
  if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(joystick_)) SDL_JoystickClose(joystick);
  joystick_ = -1;
}

int SdlRawStateSource::Watch(void* self, SDL_Event* event) {
  static_cast<SdlRawStateSource*>(self)->Track(*event);
  return 0;
}

void SdlRawStateSource::Track(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ++focusGains_;
      break;
    case SDL_MOUSEMOTION:
      mouse_.x += static_cast<std::uint32_t>(event.motion.xrel);
      mouse_.y += static_cast<std::uint32_t>(event.motion.yrel);
      break;
    case SDL_MOUSEWHEEL: {
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      mouse_.wheel += static_cast<std::uint32_t>(notches * WHEEL_DELTA);
      break;
    }
    default:
      break;
  }
}

bool SdlRawStateSource::IsWindow(WindowHandle window) { return IsWindowAlive(window) && NativeWindow(window); }

std::uint32_t SdlRawStateSource::FocusSerial(WindowHandle window) {
  if (!IsWindow(window)) return 0;
  const bool focused = SDL_GetWindowFlags(NativeWindow(window)) & SDL_WINDOW_INPUT_FOCUS;
  return focused ? focusGains_ + 1 : 0;
}

bool SdlRawStateSource::ReadKeyboard(std::uint8_t (&keys)[kKeyboardStateSize]) {
  int count = 0;
  const Uint8* down = SDL_GetKeyboardState(&count);
  std::memset(keys, 0, sizeof(keys));
  for (const KeyMapping& key : KeyMappings()) {
    if (key.scancode < count && down[key.scancode]) keys[key.dik] = kDown;
  }
  return true;
}

bool SdlRawStateSource::ReadMouse(MouseTotals& totals) {
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  totals = mouse_;
  for (int i = 0; i < static_cast<int>(std::size(kMouseButtons)); ++i) {
    totals.buttons[i] = (buttons & SDL_BUTTON(kMouseButtons[i])) ? kDown : 0;
  }
  return true;
}

// The joystick, opened again when it was unplugged and one is there now.
SDL_Joystick* SdlRawStateSource::Joystick() {
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(joystick_);
  if (joystick && SDL_JoystickGetAttached(joystick)) return joystick;
  CloseJoystick();
  joystick_ = OpenFirstJoystick();
  return SDL_JoystickFromInstanceID(joystick_);
}

bool SdlRawStateSource::ReadJoystick(DIJOYSTATE2& state) {
  SDL_Joystick* joystick = Joystick();
  if (!joystick) return false;
  state = DIJOYSTATE2{};
  const int axes = SDL_JoystickNumAxes(joystick);
  for (int i = 0; i < std::min<int>(axes, std::size(kJoystickAxes)); ++i) {
    state.*kJoystickAxes[i] = SDL_JoystickGetAxis(joystick, i);
  }
  for (int i = 0; i < 2 && 6 + i < axes; ++i) state.rglSlider[i] = SDL_JoystickGetAxis(joystick, 6 + i);
  const int hats = SDL_JoystickNumHats(joystick);
  for (int i = 0; i < 4; ++i) state.rgdwPOV[i] = i < hats ? PovFromHat(SDL_JoystickGetHat(joystick, i)) : kPovCentred;
  const int buttons = std::min<int>(SDL_JoystickNumButtons(joystick), std::size(state.rgbButtons));
  for (int i = 0; i < buttons; ++i) state.rgbButtons[i] = SDL_JoystickGetButton(joystick, i) ? kDown : 0;
  return true;
}

// The controller SDL has given this player index, opened on first use; a controller that
// was unplugged is let go so that the next one given the index can take its place.
SDL_GameController* SdlRawStateSource::Controller(std::uint32_t userIndex) {
  ControllerSlot& slot = controllers_[userIndex];
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(slot.id);
  if (controller && SDL_GameControllerGetAttached(controller)) return controller;
  CloseController(userIndex);
  for (int device = 0; device < SDL_NumJoysticks(); ++device) {
    if (!SDL_IsGameController(device) || SDL_JoystickGetDevicePlayerIndex(device) != static_cast<int>(userIndex)) {
      continue;
    }
    controller = SDL_GameControllerOpen(device);
    if (!controller) return nullptr;
    slot.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    return controller;
  }
  return nullptr;
}

bool SdlRawStateSource::ReadController(std::uint32_t userIndex, XINPUT_STATE& state) {
  if (userIndex >= XUSER_MAX_COUNT || !EnsureJoysticks()) return false;
  SDL_GameController* controller = Controller(userIndex);
  if (!controller) return false;
  ControllerReading reading;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b))) reading.buttons |= 1u << b;
  }
  for (int a = 0; a < kControllerAxes; ++a) {
    reading.axes[a] = SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(a));
  }
  ControllerSlot& slot = controllers_[userIndex];
  const XINPUT_GAMEPAD pad = GamepadFrom(reading);
  if (!(pad == slot.last)) ++slot.packet;
  slot.last = pad;
  state = XINPUT_STATE{slot.packet, pad};
  return true;
}

// The controller holds its joystick open too: closing it lets the device go.
void SdlRawStateSource::CloseController(std::uint32_t userIndex) {
  if (userIndex >= XUSER_MAX_COUNT) return;
  ControllerSlot& slot = controllers_[userIndex];
  if (slot.id < 0) return;
  if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(slot.id)) SDL_GameControllerClose(controller);
  slot.id = -1;
}

// Over one of our windows SDL tracks the pointer from that window's own motion events, which
// every X server sends; the desktop-wide query is the fallback for a pointer elsewhere.
bool SdlRawStateSource::CursorPosition(Point& screen) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  if (SDL_Window* window = SDL_GetMouseFocus()) {
    Point origin;
    SDL_GetWindowPosition(window, &origin.x, &origin.y);
    SDL_GetMouseState(&screen.x, &screen.y);
    screen.x += origin.x;
    screen.y += origin.y;
    return true;
  }
  SDL_GetGlobalMouseState(&screen.x, &screen.y);
  return true;
}

bool SdlRawStateSource::GetClientArea(WindowHandle window, ClientArea& area) {
  if (!IsWindow(window)) return false;
  SDL_Window* native = NativeWindow(window);
  SDL_GetWindowPosition(native, &area.origin.x, &area.origin.y);
  SDL_GetWindowSize(native, &area.size.x, &area.size.y);
  return GetCreatedClientSize(window, &area.created.x, &area.created.y);
}

RawStateSource& SystemRawStateSource() {
  static SdlRawStateSource system;
  return system;
}

}  // namespace platform
