// Hands a file to the desktop's associated program for viewing.
#pragma once
#include <string>

namespace platform {

// Starts `xdg-open PATH` directly (posix_spawnp, no shell), so nothing in the path is ever
// interpreted as a command. Returns the child's pid, or -1 when it could not be started.
// The child is reaped in the background; the caller does not wait for the viewer.
int OpenForViewing(const std::string& path, const char* program = "xdg-open");

}  // namespace platform
