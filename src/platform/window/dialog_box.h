// The engine's own message box: a small SDL window drawn by SDL's software renderer, its text
// set with SDL_ttf in a face that covers Japanese, so it reads the same on any machine.
#pragma once
#include "platform/window/message_box.h"

namespace platform {

// Shows the box modally and returns the id of the pressed button. Return or Space answers the
// focused button (the default one at first), Tab and the arrow keys move the focus, a click
// answers the button clicked, and Escape or closing the window answers the request's escape
// button (nothing happens when it has none). 0 when the box cannot be made.
int ShowDialogBox(const BoxRequest& request);

}  // namespace platform
