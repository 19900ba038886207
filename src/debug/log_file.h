// The text log file, truncated at each start, and the printf-like warning box.
#pragma once
#include <cstdio>

#include "platform/core/result.h"

class CLogFile {
 public:
  // Closes what is open, remembers `path` (not copied) when given and opens it for writing from
  // empty.
  HRESULT Open(const char* path = nullptr);
  void Close();
  // Formats like printf (at most 255 characters) and writes; nothing while closed.
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Opens the file for viewing with the desktop's associated program, keeping what was written.
  void Show();

 private:
  std::FILE* file_ = nullptr;
  const char* path_ = nullptr;
};

// Formats like printf (at most 255 characters) into a warning box captioned with the title.
void DebugMessageBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
