// Message boxes: the headless policy first, then the engine's own dialog (legible Japanese on
// any machine with a Japanese face), then SDL's box, whose X11 form depends on core fonts a
// fresh machine may lack.
#include "platform/message_box.h"

#include <cstdlib>
#include <cstring>

#include "platform/dialog_box.h"
#include "platform/log.h"
#include "platform/sdl_message_box.h"

namespace platform {
namespace {

// An empty value counts as unset.
bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// An explicit request wins first, then SDL's windowless drivers, then the absence of both display
// variables.
bool Headless() {
  if (EnvSet("TARKVANE_HEADLESS_BOXES")) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return true;
  return !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY");
}

int PresentAsUsual(const BoxRequest& request) {
  if (Headless()) {
    Log("[%s] %s", request.caption, request.text);
    // Nothing is shown; the caller gets the default button's id at once.
    return request.buttons[request.defaultIndex].id;
  }
  const int answer = ShowDialogBox(request);
  // ShowDialogBox answers 0 when it could not show a box; only then is SDL's box tried.
  return answer != 0 ? answer : ShowSdlMessageBox(request);
}

// When non-null, this replaces PresentAsUsual for every box; SetBoxPresenter installs it.
BoxPresenter gPresenter = nullptr;

}  // namespace

BoxRequest MakeBoxRequest(const char* text, const char* caption, std::uint32_t flags) {
  BoxRequest request;
  request.text = text ? text : "";
  request.caption = caption ? caption : "";
  request.flags = flags;
  // Only the low nibble picks the buttons. Any value other than the two listed gives a single OK;
  // MB_ICONERROR alone (0x10) has a low nibble of 0.
  switch (flags & 0xF) {
    case MB_YESNO:
      request.buttonCount = 2;
      request.buttons[0] = {IDYES, "Yes"};
      request.buttons[1] = {IDNO, "No"};
      break;
    case MB_OKCANCEL:
      request.buttonCount = 2;
      request.buttons[0] = {IDOK, "OK"};
      request.buttons[1] = {IDCANCEL, "Cancel"};
      // Escape maps to Cancel.
      request.escapeIndex = 1;
      break;
    default:
      request.buttonCount = 1;
      request.buttons[0] = {IDOK, "OK"};
      request.escapeIndex = 0;
      break;
  }
  // The second default applies only to boxes with two buttons; MB_OK | MB_DEFBUTTON2 still answers
  // IDOK.
  request.defaultIndex = (flags & MB_DEFBUTTON2) && request.buttonCount > 1 ? 1 : 0;
  return request;
}

int DefaultAnswer(std::uint32_t flags) {
  // Builds the same request MessageBox would and reads its default, so this agrees with the
  // headless answer.
  const BoxRequest request = MakeBoxRequest(nullptr, nullptr, flags);
  return request.buttons[request.defaultIndex].id;
}

int MessageBox(const char* text, const char* caption, std::uint32_t flags) {
  const BoxRequest request = MakeBoxRequest(text, caption, flags);
  const int answer = (gPresenter ? gPresenter : PresentAsUsual)(request);
  // 0 means no presenter could show the box; logging keeps the message from being lost.
  if (answer == 0) Log("message box: no box could be shown: [%s] %s", request.caption, request.text);
  return answer;
}

// Returns the previous presenter, so a caller can restore it.
BoxPresenter SetBoxPresenter(BoxPresenter presenter) {
  const BoxPresenter previous = gPresenter;
  gPresenter = presenter;
  return previous;
}

}  // namespace platform
