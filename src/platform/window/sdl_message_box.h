// SDL's own message box, the fallback when the engine's dialog cannot be made.
#pragma once
#include "platform/window/message_box.h"

namespace platform {

// Shows the box modally; returns the id of the pressed button (closing the box answers like
// Escape, or the default where Escape answers nothing), or 0 when SDL cannot show it.
int ShowSdlMessageBox(const BoxRequest& request);

}  // namespace platform
