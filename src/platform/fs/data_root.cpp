// Finding the data root once at start, and rebasing "data/..." paths onto it.
#include "platform/fs/data_root.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/fs/path.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Picks the folder that asset paths beginning with "data" are read from, and rewrites such paths
// onto it. UseDataRoot gathers the candidate places (the --data option, TARKVANE_DATA, and the
// executable's folder from /proc/self/exe) and lets FindDataRoot take the first that applies. It
// stores the result in a function-local static that OnDataRoot and DataRootDir read; until then,
// or when set empty, the root is "data" relative to the working directory. WritableDataPath moves
// a data path into the user's state folder when the data folder cannot be written.
constexpr std::string_view kDataFolder = "data";

std::string& Root() {
  // The static is built on first call, so the "data" default is already in place for callers that
  // run before UseDataRoot.
  static std::string root(kDataFolder);
  return root;
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// A folder the user named: it must be there.
bool TakeNamed(const std::string& dir, const char* rule, DataRoot* root, std::string* why) {
  if (!IsFolder(dir)) {
    *why = std::string(rule) + " names " + AbsolutePath(dir) + ", which is not a folder";
    return false;
  }
  *root = {AbsolutePath(dir), rule};
  return true;
}

std::string StateDir() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // Only an absolute XDG_STATE_HOME is used; a relative or empty one falls back to
  // $HOME/.local/state.
  if (state && *state == '/') return std::string(state) + "/tarkvane";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.local/state/tarkvane";
}

}  // namespace

DataRootPlaces CurrentDataRootPlaces(std::string option) {
  DataRootPlaces places{std::move(option), {}, {}};
  if (const char* variable = std::getenv("TARKVANE_DATA")) places.environment = variable;
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) places.executableDir = executable.parent_path().string();
  return places;
}

bool FindDataRoot(const DataRootPlaces& places, DataRoot* root, std::string* why) {
  if (!places.option.empty()) return TakeNamed(places.option, "--data", root, why);
  if (!places.environment.empty()) return TakeNamed(places.environment, "TARKVANE_DATA", root, why);
  if (!places.executableDir.empty()) {
    const fs::path beside = fs::path(places.executableDir) / kDataFolder;
    if (IsFolder(beside)) {
      *root = {beside.lexically_normal().string(), "beside the executable"};
      return true;
    }
    const fs::path installed = fs::path(places.executableDir) / ".." / "share" / "tarkvane" / kDataFolder;
    if (IsFolder(installed)) {
      *root = {installed.lexically_normal().string(), "installed beside the executable"};
      return true;
    }
  }
  *root = {std::string(kDataFolder), "the working directory"};
  return true;
}

bool UseDataRoot(std::string option, std::string* why) {
  DataRoot root;
  if (!FindDataRoot(CurrentDataRootPlaces(std::move(option)), &root, why)) return false;
  SetDataRoot(root.dir);
  Log("data root: %s (%s)", AbsolutePath(root.dir).c_str(), root.rule.c_str());
  return true;
}

void SetDataRoot(std::string dir) { Root() = dir.empty() ? std::string(kDataFolder) : std::move(dir); }

const std::string& DataRootDir() { return Root(); }

bool IsDataPath(std::string_view path) {
  // substr with npos keeps the whole path, so a bare "data" counts, while "database/x" does not
  // because its first component must equal "data".
  return SameIgnoringCase(path.substr(0, path.find_first_of("/\\")), kDataFolder);
}

std::string OnDataRoot(std::string_view slashedPath) {
  // With the default root, the path already resolves against the working directory and is returned
  // unchanged. With root /opt/g/data, "data/maps/a.bin" becomes "/opt/g/data/maps/a.bin" and a
  // bare "data" becomes the root itself.
  if (Root() == kDataFolder || !IsDataPath(slashedPath)) return std::string(slashedPath);
  const std::size_t end = slashedPath.find('/');
  return end == std::string_view::npos ? Root() : Root() + std::string(slashedPath.substr(end));
}

std::string WritableDataPath(std::string_view path) {
  if (!IsDataPath(path)) return std::string(path);
  return WritableDataPath(path, ::access(ResolvePath(std::string(kDataFolder)).c_str(), W_OK) == 0, StateDir());
}

std::string WritableDataPath(std::string_view path, bool rootWritable, const std::string& stateDir) {
  if (rootWritable || !IsDataPath(path)) return std::string(path);
  const std::size_t end = path.find_first_of("/\\");
  return end == std::string_view::npos ? stateDir : stateDir + "/" + std::string(path.substr(end + 1));
}

}  // namespace platform
