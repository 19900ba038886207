// The console in the browser is the page's developer console, which standard output already
// reaches line by line and which never blocks a writer.
#include <unistd.h>

#include <cstdio>

#include "platform/core/console.h"

namespace platform {

bool Console::Open() {
  handle_ = STDOUT_FILENO;
  socket_ = false;
  return true;
}

bool Console::Write(const char* text, std::size_t length) const {
  if (!IsOpen()) return false;
  const bool written = std::fwrite(text, 1, length, stdout) == length;
  std::fflush(stdout);
  return written;
}

void Console::Close() { handle_ = -1; }

}  // namespace platform
