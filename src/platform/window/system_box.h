// How the system shows a message box when no presenter is installed: the desktop's dialog, or
// the browser's in-page box. Each platform defines PresentOnSystem.
#pragma once
#include <cstdint>

#include "platform/window/message_box.h"

namespace platform {

// Shows the box and returns the pressed button's id, or 0 when no box can be shown.
int PresentOnSystem(const BoxRequest& request);

// Logs a box that nobody may see: the first showing, then at 10, 100, 1000 ... showings.
void LogBox(const BoxRequest& request);

// The same number for boxes with the same caption, text and flags.
std::uint64_t BoxKey(const BoxRequest& request);

}  // namespace platform
