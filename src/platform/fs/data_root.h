// The data root: the folder every asset path written as "data/..." is read from, wherever the
// game is run from or installed.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Where a data root may come from, first match wins.
struct DataRootPlaces {
  std::string option;         // --data DIR (relative to the working directory); empty when not given
  std::string environment;    // the variable TARKVANE_DATA; empty when unset
  std::string executableDir;  // the folder of the running program
};

struct DataRoot {
  std::string dir;   // the data folder; "data" for the working directory's
  std::string rule;  // how it was found, for the log
};

// The places of this process: the option as given, TARKVANE_DATA and the program's own folder.
DataRootPlaces CurrentDataRootPlaces(std::string option);

// The first of: the option, the environment variable, data/ beside the executable,
// ../share/tarkvane/data from the executable (an installed game, wherever it was moved), and
// data/ in the working directory. A folder named by the option or the variable must exist: false,
// with the reason, when it does not.
bool FindDataRoot(const DataRootPlaces& places, DataRoot* root, std::string* why);

// Finds this process's data root (option: --data as given, or empty) and uses it, logging where
// it is and why; false, with the reason, when the option or the variable names no folder.
bool UseDataRoot(std::string option, std::string* why);

// The data root paths are resolved against from now on; "data" is the working directory's.
void SetDataRoot(std::string dir);
const std::string& DataRootDir();

// Whether the path is relative and its first component is "data", in any case, after either
// separator: an asset path.
bool IsDataPath(std::string_view path);

// An asset path (slashes only) with its "data" component replaced by the data root; any other
// path as it is.
std::string OnDataRoot(std::string_view slashedPath);

// Where a file under the data root is written: on the root when this process may write there,
// else in the user's state folder ($XDG_STATE_HOME/tarkvane, by default ~/.local/state/tarkvane),
// so that a game installed in a read-only prefix still keeps its log. Other paths as they are.
std::string WritableDataPath(std::string_view path);
// The same with the root's writability and the state folder given.
std::string WritableDataPath(std::string_view path, bool rootWritable, const std::string& stateDir);

}  // namespace platform
