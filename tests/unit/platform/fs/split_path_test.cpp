// The path splitter: drive, directory, file name and extension, with either separator.
#include <gtest/gtest.h>

#include "platform/fs/split_path.h"

// The drive ends at a colon. The directory runs through the last separator of either kind and
// keeps it. The extension starts at the last dot after that separator, so dots in folder names
// never count.
TEST(SplitPath, DropsDriveAndDirectoryForEitherSeparator) {
  struct Case {
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
  } cases[] = {
      {"data\\texture\\field.jpg", "", "data\\texture\\", "field", ".jpg"},
      {"data/TEXTURE/field001.jpg", "", "data/TEXTURE/", "field001", ".jpg"},
      {"C:\\game\\data/mixed\\car000.png", "C:", "\\game\\data/mixed\\", "car000", ".png"},
      {"field.JPG", "", "", "field", ".JPG"},
      {"dir.v2/archive.tar.gz", "", "dir.v2/", "archive.tar", ".gz"},
      {"dir.v2/noext", "", "dir.v2/", "noext", ""},
      {"data/", "", "data/", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    const platform::PathParts parts = platform::SplitPath(c.path);
    EXPECT_EQ(parts.drive, c.drive) << c.path;
    EXPECT_EQ(parts.dir, c.dir) << c.path;
    EXPECT_EQ(parts.fname, c.fname) << c.path;
    EXPECT_EQ(parts.ext, c.ext) << c.path;
  }
  // FileNameOf gives the name and extension together, and it drops a drive even when no separator
  // follows it.
  EXPECT_EQ(platform::FileNameOf("C:data\\texture\\field.jpg"), "field.jpg");
}
