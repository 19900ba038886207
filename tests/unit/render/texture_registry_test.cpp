// The texture registry against a test texture whose load succeeds unless the path says "missing".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/texture_interface.h"
#include "render/texture_registry.h"

namespace {

// These globals are shared by TestTexture and the fixture, and SetUp resets all of them before
// every test.
RendererKind gKind = kRendererOpenGL;
// gLoads records each path passed to Load, in call order.
std::vector<std::string> gLoads;
int gReleases = 0;

class TestTexture : public TextureInterface {
 public:
  void Release() override { ++gReleases; }
  void Set() override {}
  bool Load(const char* path) override {
    gLoads.push_back(path);
    // A load fails exactly when its path contains "missing".
    return std::string(path).find("missing") == std::string::npos;
  }
};

RendererKind TestKind() { return gKind; }
TextureInterface* CreateTestTexture(RendererKind kind) {
  // The unserved Direct3D 9 kind yields no texture object, so the registry has nothing to load
  // with.
  return kind == kRendererDX9Unserved ? nullptr : new TestTexture;
}

class TextureRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gKind = kRendererOpenGL;
    gLoads.clear();
    gReleases = 0;
    // Installs the test kind and factory; TearDown releases every entry before it restores the
    // default source.
    SetTextureSource({TestKind, CreateTestTexture});
  }
  void TearDown() override {
    ReleaseAllTextures();
    SetTextureSource(DefaultTextureSource());
  }
};

}  // namespace

TEST_F(TextureRegistryTest, FindsByFileNameInAnyDirectoryWithExactCase) {
  // Lookups compare only the file name after the last slash or backslash, and that comparison is
  // case-sensitive; the directory's case and separators do not matter.
  ASSERT_TRUE(LoadTexture("data\\texture\\field.jpg"));
  TextureInterface* field = GetTexture("data\\texture\\field.jpg");
  ASSERT_NE(field, nullptr);
  struct Case {
    const char* path;
    bool found;
  } cases[] = {
      {"field.jpg", true},
      {"data/TEXTURE/field.jpg", true},
      {"C:\\elsewhere\\deep/field.jpg", true},
      {"data\\texture\\field.JPG", false},
      {"data\\texture\\Field.jpg", false},
      {"data\\texture\\field.png", false},
  };
  for (const Case& c : cases) EXPECT_EQ(GetTexture(c.path), c.found ? field : nullptr) << c.path;
}

TEST_F(TextureRegistryTest, EveryLoadTakesANewEntryAndLookupsReturnTheFirst) {
  // Registering a second path with the same file name takes a second entry, and both paths reach
  // Load.
  ASSERT_TRUE(LoadTexture("a/field.jpg"));
  TextureInterface* first = GetTexture("field.jpg");
  ASSERT_TRUE(LoadTexture("b/field.jpg"));
  EXPECT_EQ(GetTexture("field.jpg"), first);
  EXPECT_EQ(gLoads, (std::vector<std::string>{"a/field.jpg", "b/field.jpg"}));
  // Create loads once more and still answers the first registered texture.
  EXPECT_EQ(first->Create("c/field.jpg"), first);
  EXPECT_EQ(gLoads.size(), 3u);
}

TEST_F(TextureRegistryTest, AFailedLoadKeepsItsEntryWithoutAName) {
  // LoadTexture returns true even though Load failed, because the entry is taken; that entry
  // carries no name that lookups can match.
  EXPECT_TRUE(LoadTexture("data/missing.png"));
  EXPECT_EQ(GetTexture("missing.png"), nullptr);
  // Nothing matches "missing.png", so FindOrLoadTexture loads again and takes a second entry.
  EXPECT_EQ(FindOrLoadTexture("missing.png"), nullptr);  // loads again, fails again
  EXPECT_EQ(gLoads.size(), 2u);
  // An empty file name never matches an entry whose load failed.
  EXPECT_EQ(GetTexture("data/"), nullptr);
  ReleaseAllTextures();
  // Both failed entries still get released, which gives two releases.
  EXPECT_EQ(gReleases, 2);
}

TEST_F(TextureRegistryTest, FindOrLoadLoadsOnlyWhatIsNotRegistered) {
  TextureInterface* sky = FindOrLoadTexture("data/sky.png");
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(FindOrLoadTexture("other/sky.png"), sky);
  EXPECT_EQ(gLoads.size(), 1u);
}

TEST_F(TextureRegistryTest, AKindWithoutTexturesLoadsNothing) {
  gKind = kRendererDX9Unserved;
  EXPECT_FALSE(LoadTexture("field.jpg"));
  EXPECT_EQ(FindOrLoadTexture("field.jpg"), nullptr);
  EXPECT_TRUE(gLoads.empty());
}

TEST_F(TextureRegistryTest, HoldsTwoHundredFiftySixTexturesAndFreesThemAll) {
  // Fills every slot, from "t0.png" up to the last index.
  for (int i = 0; i < kTextureRegistrySize; ++i) ASSERT_TRUE(LoadTexture(("t" + std::to_string(i) + ".png").c_str()));
  // A full table refuses any new load, and FindOrLoadTexture then returns null.
  EXPECT_FALSE(LoadTexture("one_more.png"));
  EXPECT_EQ(FindOrLoadTexture("one_more.png"), nullptr);
  EXPECT_NE(GetTexture("t255.png"), nullptr);
  ReleaseAllTextures();
  EXPECT_EQ(gReleases, kTextureRegistrySize);
  EXPECT_EQ(GetTexture("t0.png"), nullptr);
  // ReleaseAllTextures empties the table, so loading works again.
  EXPECT_TRUE(LoadTexture("again.png"));
}
