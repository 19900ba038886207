// Message boxes on SDL_ShowMessageBox, with the headless policy in front of it.
#include "platform/message_box.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/log.h"

namespace platform {
namespace {

struct ButtonSet {
  int count;
  int ids[2];
  const char* labels[2];
};

ButtonSet ButtonsFor(std::uint32_t flags) {
  switch (flags & 0xF) {
    case MB_YESNO: return {2, {IDYES, IDNO}, {"Yes", "No"}};
    case MB_OKCANCEL: return {2, {IDOK, IDCANCEL}, {"OK", "Cancel"}};
    default: return {1, {IDOK, 0}, {"OK", nullptr}};
  }
}

int DefaultIndex(std::uint32_t flags, const ButtonSet& set) {
  return (flags & MB_DEFBUTTON2) && set.count > 1 ? 1 : 0;
}

Uint32 SdlIcon(std::uint32_t flags) {
  switch (flags & 0xF0) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool Headless() {
  if (EnvSet("TARKVANE_HEADLESS_BOXES")) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return true;
  return !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY");
}

}  // namespace

int DefaultAnswer(std::uint32_t flags) {
  const ButtonSet set = ButtonsFor(flags);
  return set.ids[DefaultIndex(flags, set)];
}

int MessageBox(const char* text, const char* caption, std::uint32_t flags) {
  const ButtonSet set = ButtonsFor(flags);
  const int defaultIndex = DefaultIndex(flags, set);
  if (Headless()) {
    Log("[%s] %s", caption ? caption : "", text ? text : "");
    return set.ids[defaultIndex];
  }
  SDL_MessageBoxButtonData buttons[2] = {};
  for (int i = 0; i < set.count; ++i) {
    buttons[i].buttonid = set.ids[i];
    buttons[i].text = set.labels[i];
    if (i == defaultIndex) buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  }
  SDL_MessageBoxData data = {};
  data.flags = SdlIcon(flags) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.title = caption;
  data.message = text;
  data.numbuttons = set.count;
  data.buttons = buttons;
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0) {
    // The box could not be shown or was dismissed without a button: the default answers.
    Log("[%s] %s", caption ? caption : "", text ? text : "");
    return set.ids[defaultIndex];
  }
  return pressed;
}

}  // namespace platform
