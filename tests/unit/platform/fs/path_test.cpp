// Windows-style paths resolved against a real directory tree with mixed-case names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/fs/path.h"

namespace fs = std::filesystem;

TEST(ResolvePath, SeparatorsAndCaseInsensitiveComponents) {
  const fs::path root = fs::temp_directory_path() / "tarkvane_path_test";
  // Clears anything left by an earlier run so the tree holds only what follows.
  fs::remove_all(root);
  fs::create_directories(root / "data" / "TEXTURE");
  // texture2 and field.JPG.bak sit beside the real names, so a match must cover a whole component,
  // not a prefix.
  fs::create_directories(root / "data" / "texture2");
  std::ofstream(root / "data" / "TEXTURE" / "Field.jpg") << "x";
  std::ofstream(root / "data" / "TEXTURE" / "field.JPG.bak") << "x";
  const std::string base = root.string();

  struct Case {
    std::string in, out;
  } cases[] = {
      {base + "\\data\\TEXTURE\\Field.jpg", base + "/data/TEXTURE/Field.jpg"},
      {base + "/data/texture/field.jpg", base + "/data/TEXTURE/Field.jpg"},
      {base + "\\DATA\\Texture2", base + "/data/texture2"},
      {base + "/data/texture/new.txt", base + "/data/TEXTURE/new.txt"},  // missing file keeps its name
      {base + "/data/missing/a.txt", base + "/data/missing/a.txt"},
  };
  // Each component is matched, without regard to case, against what exists on disk. Once one
  // component is missing, the rest keeps its given spelling.
  for (const Case& c : cases) EXPECT_EQ(platform::ResolvePath(c.in), c.out) << c.in;
  fs::remove_all(root);
}
