// Where the data root is found (each rule wins over the ones after it; named folders must exist)
// and how "data/..." paths move onto it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/fs/data_root.h"
#include "platform/fs/path.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

// An installed layout: base/bin holds the program, with data beside it and under share/.
struct Layout {
  // Every path hangs off one scratch folder, so each Layout reuses the same tree; bin itself comes
  // into being only through beside.
  fs::path base = test_files::ScratchDir() / "data_root";
  fs::path option = base / "option";
  fs::path environment = base / "environment";
  fs::path bin = base / "bin";
  fs::path beside = bin / "data";
  // The installed rule looks from bin up to base and then into share/tarkvane/data.
  fs::path installed = base / "share" / "tarkvane" / "data";

  // Creates the four folders so that a test starts with every rule able to hold;
  // create_directories leaves folders that already exist alone.
  Layout() {
    for (const fs::path& dir : {option, environment, beside, installed}) fs::create_directories(dir);
  }
};

}  // namespace

TEST(DataRoot, TheFirstRuleThatHoldsWins) {
  const Layout at;
  // The second case passes this relative form and expects the absolute at.option back.
  const std::string relativeOption = fs::relative(at.option).string();
  const struct Case {
    // In table order: the --data option, the TARKVANE_DATA value and the executable's folder. An
    // empty string means that place offers nothing.
    platform::DataRootPlaces places;
    bool besideExists, installedExists;
    std::string dir, rule;
  } cases[] = {
      {{at.option.string(), at.environment.string(), at.bin.string()}, true, true, at.option.string(), "--data"},
      {{relativeOption, at.environment.string(), at.bin.string()}, true, true, at.option.string(), "--data"},
      {{"", at.environment.string(), at.bin.string()}, true, true, at.environment.string(), "TARKVANE_DATA"},
      {{"", "", at.bin.string()}, true, true, at.beside.string(), "beside the executable"},
      {{"", "", at.bin.string()}, false, true, at.installed.string(), "installed beside the executable"},
      {{"", "", at.bin.string()}, false, false, "data", "the working directory"},
      {{"", "", ""}, true, true, "data", "the working directory"},
  };
  // Cases run from the highest rule down. Each case removes the folders its rule must not see, and
  // the end of the loop restores them for the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.places.option + " | " + c.places.environment + " | " + c.rule);
    if (!c.besideExists) fs::remove_all(at.beside);
    if (!c.installedExists) fs::remove_all(at.installed);
    platform::DataRoot root;
    std::string why;
    ASSERT_TRUE(platform::FindDataRoot(c.places, &root, &why)) << why;
    // The folder is compared as a string. With no executable folder, the working directory's
    // relative "data" wins even though both data folders exist.
    EXPECT_EQ(root.dir, c.dir);
    EXPECT_EQ(root.rule, c.rule);
    fs::create_directories(at.beside);
    fs::create_directories(at.installed);
  }
}

TEST(DataRoot, ANamedFolderThatIsNotThereIsRefused) {
  const Layout at;
  const std::string missing = (at.base / "missing").string();
  const std::string file = test_files::Write("data_root/a_file", std::string_view("x"));
  const struct Case {
    platform::DataRootPlaces places;
    std::string why;
  } cases[] = {
      {{missing, at.environment.string(), at.bin.string()}, "--data names " + missing + ", which is not a folder"},
      {{file, "", ""}, "--data names " + file + ", which is not a folder"},
      {{"", missing, at.bin.string()}, "TARKVANE_DATA names " + missing + ", which is not a folder"},
  };
  // A named folder that is missing or is a file makes the search fail rather than fall through,
  // even when TARKVANE_DATA or the executable's folder would hold.
  for (const Case& c : cases) {
    platform::DataRoot root;
    std::string why;
    EXPECT_FALSE(platform::FindDataRoot(c.places, &root, &why));
    EXPECT_EQ(why, c.why);
  }
}

TEST(DataRoot, DataPathsMoveOntoTheRootAndNothingElse) {
  const struct Case {
    const char* path;
    std::string onRoot;
  } cases[] = {
      {"data/MODEL/octupas.x", "/games/mine/data/MODEL/octupas.x"},
      {"DATA/TEXTURE/field.jpg", "/games/mine/data/TEXTURE/field.jpg"},
      {"data", "/games/mine/data"},
      {"database/x", "database/x"},
      {"tests/data/x", "tests/data/x"},
      {"/data/x", "/data/x"},
  };
  // Every later OnDataRoot, ResolvePath and OpenFile call reads this setting, so each test that
  // sets it puts "data" back before it ends.
  platform::SetDataRoot("/games/mine/data");
  // Only a leading "data" component, in any letter case, is replaced. "database" and "tests/data"
  // do not match, and the absolute "/data" stays put.
  for (const Case& c : cases) EXPECT_EQ(platform::OnDataRoot(c.path), c.onRoot) << c.path;
  // ResolvePath also turns backslashes into slashes before the data prefix moves onto the root.
  EXPECT_EQ(platform::ResolvePath("data\\MODEL\\octupas.x"), "/games/mine/data/MODEL/octupas.x");
  platform::SetDataRoot("data");
  // With the root at "data", every path comes back exactly as given, "DATA/..." included, so its
  // letter case is left alone.
  for (const Case& c : cases) EXPECT_EQ(platform::OnDataRoot(c.path), c.path) << c.path;
}

// A missing asset's reason names the full path tried and the root in use.
TEST(DataRoot, AFailedOpenNamesThePathTriedAndTheRoot) {
  const Layout at;
  platform::SetDataRoot(at.beside.string());
  std::string why;
  // The missing file is looked for at the root plus the part after "data/", and both appear in the
  // reason.
  EXPECT_EQ(platform::OpenFile("data/TEXTURE/gone.png", "rb", &why), nullptr);
  EXPECT_EQ(why, "cannot open: No such file or directory (tried " + (at.beside / "TEXTURE/gone.png").string() +
                     ", data root " + at.beside.string() + ")");
  platform::SetDataRoot("data");
}

// Under a root the game may not write (an installed game's), what it writes goes to the user's
// state folder; reads and other paths stay where they are.
TEST(DataRoot, WritesUnderAReadOnlyRootGoToTheStateFolder) {
  const struct Case {
    const char* path;
    bool rootWritable;
    std::string written;
  } cases[] = {
      {"data\\log.txt", false, "/home/p/.local/state/tarkvane/log.txt"},
      {"data/saves/one.sav", false, "/home/p/.local/state/tarkvane/saves/one.sav"},
      {"data\\log.txt", true, "data\\log.txt"},
      {"notes/log.txt", false, "notes/log.txt"},
  };
  for (const Case& c : cases) {
    // Only "data" paths under a root that cannot be written move, and only those have their
    // backslashes turned into slashes; a writable root returns the path untouched.
    EXPECT_EQ(platform::WritableDataPath(c.path, c.rootWritable, "/home/p/.local/state/tarkvane"), c.written) << c.path;
  }
}
