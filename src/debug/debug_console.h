// The debug console: the terminal the program was started from, written like printf.
#pragma once
#include <cstdarg>

#include "platform/core/console.h"

class DebugConsole {
 public:
  // Opens the console and writes the banner; does nothing while a console is open, and
  // nothing either without a standard output to write to.
  static void Init();
  // Closes the console; later writes answer false.
  static void Uninit();
  // Formats like printf (at most 255 characters) and writes to the console; false when there
  // is no console or the text cannot be written at once (it is then dropped).
  static bool DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

 private:
  friend bool DebugLog(const char* format, ...);
  static bool Print(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
  static platform::Console console_;
};

// The same as DebugConsole::DebugLog, for the code that calls it unqualified.
bool DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
