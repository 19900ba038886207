// Path resolution: separators first, then a case-insensitive walk for missing components.
#include "platform/path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Compares byte by byte, so only single-byte letters match across case; multi-byte UTF-8 letters
  // must match exactly.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The entry of `dir` whose name equals `name` ignoring case, or `name` itself when none does.
std::string MatchEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  // An exact name is kept without listing the directory; "." and ".." are never matched against
  // entries. A filesystem error counts as no exact match.
  if (name == "." || name == ".." || fs::exists(dir / name, ec)) return name;
  // An empty dir means a relative path's first component, so the current directory is listed.
  // Listing stops at the first error, and the name is then kept as written.
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    // When several entries differ only in case, the first in directory order wins.
    if (SameIgnoringCase(candidate, name)) return candidate;
  }
  return name;
}

}  // namespace

std::string ResolvePath(std::string_view path) {
  std::string slashed(path);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  // A leading slash keeps the path absolute; otherwise it stays relative.
  fs::path result = slashed.starts_with('/') ? fs::path("/") : fs::path();
  std::size_t start = 0;
  // `<=` lets the part after the last slash be read. Empty parts from "//" or a trailing slash are
  // skipped, so "data\\MODEL\\x" walks the components data, MODEL and x.
  while (start <= slashed.size()) {
    std::size_t end = slashed.find('/', start);
    if (end == std::string::npos) end = slashed.size();
    std::string part = slashed.substr(start, end - start);
    if (!part.empty()) result /= MatchEntry(result, part);
    start = end + 1;
  }
  return result.string();
}

std::FILE* OpenFile(std::string_view path, const char* mode) {
  return std::fopen(ResolvePath(path).c_str(), mode);
}

}  // namespace platform
