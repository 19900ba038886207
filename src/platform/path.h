// Windows-style asset paths ("data\MODEL\octupas.x") resolved against the Linux file system.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Backslashes become slashes; each component that does not exist under its exact name is
// matched case-insensitively among its parent's entries. Components that match nothing are
// kept as written, so a path to a file about to be created resolves too.
std::string ResolvePath(std::string_view path);

// fopen through ResolvePath.
std::FILE* OpenFile(std::string_view path, const char* mode);

}  // namespace platform
