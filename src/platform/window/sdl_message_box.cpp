// SDL_ShowMessageBox with the request's buttons left to right and its Return and Escape keys.
#include "platform/window/sdl_message_box.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace platform {
namespace {

Uint32 SdlIcon(std::uint32_t flags) {
  switch (flags & 0xF0) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

}  // namespace

int ShowSdlMessageBox(const BoxRequest& request) {
  SDL_MessageBoxButtonData buttons[2] = {};
  for (int i = 0; i < request.buttonCount; ++i) {
    buttons[i].buttonid = request.buttons[i].id;
    buttons[i].text = request.buttons[i].label;
    if (i == request.defaultIndex) buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (i == request.escapeIndex) buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  }
  SDL_MessageBoxData data = {};
  data.flags = SdlIcon(request.flags) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.title = request.caption;
  data.message = request.text;
  data.numbuttons = request.buttonCount;
  data.buttons = buttons;
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    Log("message box: %s", SDL_GetError());
    return 0;
  }
  // Closed without a button: SDL's box cannot refuse to close.
  if (pressed < 0) return request.buttons[request.escapeIndex >= 0 ? request.escapeIndex : request.defaultIndex].id;
  return pressed;
}

}  // namespace platform
