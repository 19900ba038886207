// Path resolution: separators first, then a case-insensitive walk for missing components.
#include "platform/fs/path.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/fs/data_root.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// The entry of `dir` whose name equals `name` ignoring case, or `name` itself when none does.
std::string MatchEntry(const fs::path& dir, const std::string& name) {
  // The names "." and ".." and any name that already exists exactly are returned without listing
  // the directory. Errors go into ec instead of throwing, so an unreadable directory falls through
  // to the name as written.
  std::error_code ec;
  if (name == "." || name == ".." || fs::exists(dir / name, ec)) return name;
  // An empty dir means the first component of a relative path, so the working directory is listed.
  // A listing error ends the loop. When several entries differ only in case, the first one the
  // iterator yields wins.
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (SameIgnoringCase(candidate, name)) return candidate;
  }
  // Keeping an unmatched name lets the rest of the walk continue, so the path to a file not yet
  // created still resolves.
  return name;
}

// Only reached after S_ISREG has failed, so regular files never get here. The text becomes part of
// the refusal reason.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a special file";
}

// "r" and "rb" count as reading only; "r+", "w" and "a" do not. An empty mode gives false.
bool ReadsOnly(const char* mode) { return mode[0] == 'r' && !std::strchr(mode, '+'); }

// Always returns null, so a caller can return its result directly; why may be null.
std::FILE* Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return nullptr;
}

// errno is read at this call, so it must come straight after the failing system call.
std::FILE* RefuseErrno(std::string* why, const char* what) {
  return Refuse(why, std::string(what) + ": " + std::strerror(errno));
}

// strerror(errno) in the caller's argument is evaluated before this runs, so close cannot
// overwrite the errno being reported.
std::FILE* CloseAndRefuse(int fd, std::string* why, std::string reason) {
  ::close(fd);
  return Refuse(why, std::move(reason));
}

// Opened with O_NONBLOCK and then examined through fstat, so a named pipe without a writer
// cannot block the open and the file examined is the very one opened (no stat-then-open race).
std::FILE* OpenRegularForReading(const std::string& path, const char* mode, std::string* why) {
  // O_CLOEXEC keeps the descriptor out of any program this process later starts.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return RefuseErrno(why, "cannot open");
  struct stat info {};
  if (::fstat(fd, &info) != 0) return CloseAndRefuse(fd, why, std::string("cannot examine: ") + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return CloseAndRefuse(fd, why, std::string("not a regular file: ") + KindOf(info.st_mode));
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the FILE owns fd. On failure fd is still ours and is closed on the refusal path.
  std::FILE* file = ::fdopen(fd, mode);
  if (!file) return CloseAndRefuse(fd, why, std::string("cannot open: ") + std::strerror(errno));
  return file;
}

// A file written under a read-only data root goes to the user's state folder, made on first use.
std::string WritableFolderFor(std::string_view path) {
  // Parent folders are created only when the data path was moved. Creation errors are ignored; the
  // later open reports the failure.
  std::string writable = WritableDataPath(path);
  if (writable != path) {
    std::error_code ec;
    fs::create_directories(fs::path(writable).parent_path(), ec);
  }
  return writable;
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// lexically_normal drops "." and ".." by text alone, so symbolic links are not followed.
std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

// Example: "data\MODEL\a.x" becomes "data/MODEL/a.x", goes through OnDataRoot, and then each
// component is matched under the path built so far.
std::string ResolvePath(std::string_view path) {
  std::string slashed(path);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  slashed = OnDataRoot(slashed);
  // A leading slash keeps the result rooted; otherwise it stays relative to the working directory.
  fs::path result = slashed.starts_with('/') ? fs::path("/") : fs::path();
  std::size_t start = 0;
  // Using <= makes the text after the last slash a component too. "a/" gives "a", then an empty
  // part that is skipped, and start ends at 3. Doubled slashes also produce skipped empty parts.
  while (start <= slashed.size()) {
    std::size_t end = slashed.find('/', start);
    if (end == std::string::npos) end = slashed.size();
    std::string part = slashed.substr(start, end - start);
    if (!part.empty()) result /= MatchEntry(result, part);
    start = end + 1;
  }
  return result.string();
}

std::FILE* OpenFile(std::string_view path, const char* mode, std::string* why) {
  const bool reads = ReadsOnly(mode);
  // Write modes first move the path to the writable folder; read modes resolve the path as given.
  const std::string resolved = ResolvePath(reads ? std::string(path) : WritableFolderFor(path));
  std::FILE* file = reads ? OpenRegularForReading(resolved, mode, why) : std::fopen(resolved.c_str(), mode);
  // The read branch has already filled why. Only fopen failures need their errno recorded here.
  if (!file && !reads) RefuseErrno(why, "cannot open");
  // The check uses the caller's path, not the resolved one, so the extra detail is appended only
  // for data paths.
  if (!file && why && IsDataPath(path)) {
    *why += " (tried " + AbsolutePath(resolved) + ", data root " + AbsolutePath(DataRootDir()) + ")";
  }
  return file;
}

}  // namespace platform
