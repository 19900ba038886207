// The debug console: the terminal the program was started from, written like printf.
#pragma once

class DebugConsole {
 public:
  // Opens the console and writes the banner; without a writable terminal nothing happens.
  static void Init();
  // Closes the console; later writes answer false.
  static void Uninit();

 private:
  friend bool DebugLog(const char* format, ...);
  static int handle_;  // -1 until Init succeeds
  static bool open_;
};

// Formats like printf (at most 255 characters) and writes to the console; false when there is
// no console or the write fails.
bool DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
