// Windows-style asset paths ("data\MODEL\octupas.x") resolved against the Linux file system.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Whether the two names are equal ignoring ASCII letter case.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Backslashes become slashes; a path under "data/" moves onto the data root; each component that does not exist under its exact name is
// matched case-insensitively among its parent's entries. Components that match nothing are
// kept as written, so a path to a file about to be created resolves too.
std::string ResolvePath(std::string_view path);

// The path from the root of the file system, without "." or ".." components; the path itself
// when the working directory cannot be read.
std::string AbsolutePath(const std::string& path);

// fopen through ResolvePath. A mode that only reads ("r", "rb") opens regular files only: a named
// pipe, device or directory is refused at once instead of blocking or reading endlessly. On
// failure why (when given) receives the reason, with the full path tried and the data root.
std::FILE* OpenFile(std::string_view path, const char* mode, std::string* why = nullptr);

}  // namespace platform
