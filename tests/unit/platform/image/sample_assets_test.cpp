// The committed sample assets sit where the game looks for them (its own Windows-style,
// mixed-case paths), the meshes are text .x files naming their materials' textures, and
// every texture decodes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "platform/fs/path.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so the bytes come through unchanged. A file that cannot be
// opened yields an empty string, and the header check below then fails on it.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The quoted name inside every TextureFilename object, in file order.
std::vector<std::string> TextureNames(const std::string& text) {
  std::vector<std::string> names;
  // Each search resumes one character past the previous hit, so each occurrence is found once and
  // in file order. For example, two TextureFilename objects give two names.
  for (std::size_t at = text.find("TextureFilename"); at != std::string::npos; at = text.find("TextureFilename", at + 1)) {
    const std::size_t open = text.find('"', at), close = text.find('"', open + 1);
    // An unterminated quote ends the scan rather than yielding a partial name.
    if (close == std::string::npos) break;
    // Takes the text strictly between the quotes. With open at 10 and close at 16, that is the 5
    // characters from 11.
    names.push_back(text.substr(open + 1, close - open - 1));
  }
  return names;
}

// nMaterials, the first member of MeshMaterialList; -1 without one.
int MaterialCount(const std::string& text) {
  const std::size_t list = text.find("MeshMaterialList");
  if (list == std::string::npos) return -1;
  // atoi starts just past the first '{' after the keyword, skips leading whitespace and stops at
  // the first non-digit, so "{ 2;" gives 2.
  return std::atoi(text.c_str() + text.find('{', list) + 1);
}

bool Decodes(const std::string& path) {
  platform::gfx::Image image;
  // Both conditions must hold, so a load that reports S_OK with a zero-width first level still
  // counts as not decoding.
  return platform::gfx::LoadImageFile(path.c_str(), &image) == S_OK && image.levels[0].width > 0;
}

}  // namespace

// The names mix backslashes and slashes and spell the texture directory in two cases, and
// ResolvePath must map each one to an existing file.
TEST(SampleAssets, TexturesTheGameNamesResolveAndDecode) {
  std::vector<std::string> paths = {"data\\texture\\field.jpg", "data/texture/background.jpg",
                                    "data/TEXTURE/field001.jpg", "data/TEXTURE/smoke.jpg"};
  // Adds effect000 to effect012. %03d pads to three digits, so i = 7 gives effect007.jpg, and the
  // 26-character path fits the 32-byte buffer.
  for (int i = 0; i < 13; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "data\\TEXTURE\\effect%03d.jpg", i);
    paths.push_back(path);
  }
  for (const std::string& path : paths) {
    // The decode check runs even when the file check fails; the message pairs the name the game
    // uses with what it resolved to.
    const std::string resolved = platform::ResolvePath(path);
    EXPECT_TRUE(fs::is_regular_file(resolved)) << path << " -> " << resolved;
    EXPECT_TRUE(Decodes(resolved)) << resolved;
  }
}

TEST(SampleAssets, MeshesAreTextXWithTheirMaterialTextures) {
  struct Case {
    const char* path;
    int materials;
    std::vector<std::string> textures;
  } cases[] = {
      {"data\\MODEL\\octupas.x", 2, {"data/TEXTURE/octupas.jpg", "data/TEXTURE/octupas_eye.jpg"}},
      {"data\\MODEL\\hotate.x", 1, {"data/TEXTURE/hotate.jpg"}},
  };
  for (const Case& c : cases) {
    const std::string text = ReadText(platform::ResolvePath(c.path));
    // The .x header's first 16 bytes must name the text encoding, since MaterialCount and
    // TextureNames search the file as text.
    EXPECT_EQ(text.substr(0, 16), "xof 0303txt 0032") << c.path;
    EXPECT_EQ(MaterialCount(text), c.materials) << c.path;
    // Vector equality checks count and order, so an extra, missing or reordered TextureFilename
    // fails.
    EXPECT_EQ(TextureNames(text), c.textures) << c.path;
    // The names found inside the mesh go through the same ResolvePath as the game's own names.
    for (const std::string& texture : c.textures) EXPECT_TRUE(Decodes(platform::ResolvePath(texture))) << texture;
  }
}
