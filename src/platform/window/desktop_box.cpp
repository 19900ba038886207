// Boxes on the desktop: the headless policy first, then the engine's own dialog (legible
// Japanese on any machine with a Japanese face), then SDL's box, whose X11 form depends on core
// fonts a fresh machine may lack.
#include <cstdlib>
#include <cstring>

#include "platform/window/dialog_box.h"
#include "platform/window/sdl_message_box.h"
#include "platform/window/system_box.h"

namespace platform {
namespace {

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

int PresentOnSystem(const BoxRequest& request) {
  if (Headless()) {
    LogBox(request);
    return request.buttons[request.defaultIndex].id;
  }
  const int answer = ShowDialogBox(request);
  return answer != 0 ? answer : ShowSdlMessageBox(request);
}

}  // namespace platform
