// Path splitting the way the Windows run-time library does it, for either separator.
#include "platform/fs/split_path.h"

namespace platform {

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  // Any character followed by a colon counts as a drive; the letter itself is not checked.
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  const std::size_t lastSeparator = path.find_last_of("\\/");
  if (lastSeparator != std::string_view::npos) {
    parts.dir = path.substr(0, lastSeparator + 1);
    path.remove_prefix(lastSeparator + 1);
  }
  // Searching only after the directory is removed keeps dots in folder names out of ext.
  // "a.tar.gz" gives ".gz"; ".rc" gives an empty fname.
  const std::size_t dot = path.find_last_of('.');
  if (dot != std::string_view::npos) {
    parts.ext = path.substr(dot);
    path = path.substr(0, dot);
  }
  parts.fname = path;
  return parts;
}

std::string FileNameOf(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return parts.fname + parts.ext;
}

}  // namespace platform
