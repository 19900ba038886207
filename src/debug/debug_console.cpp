// The console is a duplicate of standard output, so closing it never closes the process's own
// stdout, and a closed console is never confused with a file that reuses its descriptor.
#include "debug/debug_console.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>

int DebugConsole::handle_ = -1;
bool DebugConsole::open_ = false;

void DebugConsole::Init() {
  const int handle = dup(STDOUT_FILENO);
  if (handle < 0) return;
  handle_ = handle;
  open_ = true;
  DebugLog(" DebugConsole 1.01(v2.7.13:a06454b1afa1, Dec 17 2016, 20:53:40) [MSC v.1500 64 bit (AMD64)] on win32) \n");
  DebugLog(" DebugConsole : output show status \n");
  DebugLog(" & output DebugInfo \n");
  DebugLog(" How to use : Call : static Member Function -> DebugLog( ... ) \n");
  DebugLog(" DebugLog is Using like printf \n");
  DebugLog(" -- Start DebugConsole -- \n\n\n > ");
}

void DebugConsole::Uninit() {
  if (!open_) return;
  close(handle_);
  open_ = false;
}

bool DebugLog(const char* format, ...) {
  if (!DebugConsole::open_) return false;
  char text[256];
  va_list args;
  va_start(args, format);
  const int formatted = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (formatted < 0) return false;
  const std::size_t length = static_cast<std::size_t>(formatted) < sizeof text ? formatted : sizeof text - 1;
  return write(DebugConsole::handle_, text, length) == static_cast<ssize_t>(length);
}
