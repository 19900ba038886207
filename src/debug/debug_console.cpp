// The console's banner and DebugLog's formatting; what may and may not block a write is the
// platform console's business.
#include "debug/debug_console.h"

#include "platform/core/format.h"

// A single console shared by every caller of both DebugLog forms.
platform::Console DebugConsole::console_;

void DebugConsole::Init() {
  // The IsOpen test turns a second Init into a no-op, so the banner is written once per opening;
  // when Open fails, the console stays closed and every DebugLog returns false.
  if (console_.IsOpen() || !console_.Open()) return;
  DebugLog(" DebugConsole 1.01(v2.7.13:a06454b1afa1, Dec 17 2016, 20:53:40) [MSC v.1500 64 bit (AMD64)] on win32) \n");
  DebugLog(" DebugConsole : output show status \n");
  DebugLog(" & output DebugInfo \n");
  DebugLog(" How to use : Call : static Member Function -> DebugLog( ... ) \n");
  DebugLog(" DebugLog is Using like printf \n");
  DebugLog(" -- Start DebugConsole -- \n\n\n > ");
}

void DebugConsole::Uninit() { console_.Close(); }

// Both variadic forms hand their va_list to Print, so they format and write in the same way.
bool DebugConsole::DebugLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const bool written = Print(format, args);
  va_end(args);
  return written;
}

// Formats into a 256-byte stack buffer. A failed format writes nothing; otherwise the formatted
// length is written.
bool DebugConsole::Print(const char* format, va_list args) {
  if (!console_.IsOpen()) return false;
  char text[256];
  const platform::Formatted formatted = platform::FormatInto(text, format, args);
  return !formatted.failed && console_.Write(text, formatted.length);
}

// Reaches the private Print through the friend declaration.
bool DebugLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const bool written = DebugConsole::Print(format, args);
  va_end(args);
  return written;
}
