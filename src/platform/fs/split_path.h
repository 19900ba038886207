// The run-time library's path splitter: drive, directory, file name and extension of a path.
#pragma once
#include <string>
#include <string_view>

namespace platform {

struct PathParts {
  std::string drive;  // "C:" or empty
  std::string dir;    // everything up to and including the last separator
  std::string fname;  // the last component without its extension
  std::string ext;    // from the last dot of the last component, dot included; may be empty
};

// Both '\' and '/' separate directories.
PathParts SplitPath(std::string_view path);

// File name and extension joined: the path with drive and directory dropped.
std::string FileNameOf(std::string_view path);

}  // namespace platform
