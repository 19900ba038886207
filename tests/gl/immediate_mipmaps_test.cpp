// The immediate layer's mip chain for a core or ES context against GLU's on a compatibility
// context: for power-of-two images in each source layout, every level holds the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gl/gl_fixture.h"
#include "platform/gfx/device_kind.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/immediate/immediate_mipmaps.h"
#include "render/render_system.h"

namespace {

// One source layout for the builders: the stored internal format, the layout of the bytes given,
// and bytes per pixel for the row stride.
struct Image {
  std::string name;
  GLint internalFormat;
  GLsizei width, height;
  GLenum format;
  int bytes;  // per pixel
};

void PrintTo(const Image& i, std::ostream* out) { *out << i.name; }

// Each level of the bound texture as RGBA bytes.
std::vector<std::vector<GLubyte>> Levels(GLsizei width, GLsizei height) {
  std::vector<std::vector<GLubyte>> levels;
  // Halving each side with a floor of 1 until both reach 1: 32×4 gives 16×2, 8×1, 4×1, 2×1, 1×1,
  // six levels in all.
  for (GLint level = 0;; ++level) {
    // Every level is read back as RGBA bytes whatever its internal format, so the two chains
    // compare byte for byte; rows of width×4 bytes need no padding under the default pack
    // alignment.
    levels.emplace_back(static_cast<std::size_t>(width) * height * 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, levels.back().data());
    if (width == 1 && height == 1) return levels;
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
  }
}

class ImmediateMipmaps : public ::testing::TestWithParam<Image> {
 protected:
  // Like the matrices suite, this suite runs on one compatibility context, where gluBuild2DMipmaps
  // and glGetTexImage both exist.
  static void SetUpTestSuite() {
    platform::gfx::ChooseDeviceKind(platform::gfx::DeviceKind::kFixed);
    system_ = RenderSystem::Create(kRendererOpenGL);
    system_->CreateRenderer();
    system_->GetRenderer()->Init(gltest::TestWindow(64, 64), true);
  }
  static void TearDownTestSuite() {
    system_->Release();
    delete system_;
  }
  static RenderSystem* system_;
};

RenderSystem* ImmediateMipmaps::system_ = nullptr;

TEST_P(ImmediateMipmaps, LevelsAreGlus) {
  const Image& image = GetParam();
  // Rows padded to four bytes, as the default unpack alignment reads them.
  const std::size_t stride = (static_cast<std::size_t>(image.width) * image.bytes + 3) / 4 * 4;
  std::vector<GLubyte> pixels(stride * image.height);
  std::uint32_t seed = 12345;
  // A linear congruential step from a fixed seed gives the same bytes on every run; only the top
  // byte of each step is kept.
  for (GLubyte& byte : pixels) byte = static_cast<GLubyte>((seed = seed * 1103515245u + 12345u) >> 24);
  // One texture per builder, so each chain is read back from its own texture.
  GLuint names[2] = {};
  glGenTextures(2, names);
  glBindTexture(GL_TEXTURE_2D, names[0]);
  ASSERT_EQ(gluBuild2DMipmaps(GL_TEXTURE_2D, image.internalFormat, image.width, image.height, image.format,
                              GL_UNSIGNED_BYTE, pixels.data()),
            0);
  // Levels reads whichever texture is bound, so each bind must come before its read.
  const auto glus = Levels(image.width, image.height);
  glBindTexture(GL_TEXTURE_2D, names[1]);
  ASSERT_EQ(platform::gfx::immediate::BuildMipmaps(GL_TEXTURE_2D, image.internalFormat, image.width, image.height,
                                                   image.format, GL_UNSIGNED_BYTE, pixels.data()),
            0);
  const auto layers = Levels(image.width, image.height);
  // Both chains are read with the same starting size, so they have the same level count, and GLU's
  // count bounds the loop.
  for (std::size_t level = 0; level < glus.size(); ++level) EXPECT_EQ(layers[level], glus[level]) << "level " << level;
  glDeleteTextures(2, names);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Power-of-two sizes that are square, wide and tall, with sources of 1, 2, 3 and 4 bytes per
// pixel.
INSTANTIATE_TEST_SUITE_P(Table, ImmediateMipmaps,
                         ::testing::Values(Image{"Rgba", GL_RGBA, 16, 16, GL_RGBA, 4},
                                           Image{"RgbWide", GL_RGB, 32, 4, GL_RGB, 3},
                                           Image{"BgraTall", GL_RGBA, 2, 16, GL_BGRA, 4},
                                           Image{"LuminanceAsRgb", GL_RGB, 8, 8, GL_LUMINANCE, 1},
                                           Image{"LuminanceAlphaOdd", GL_RGBA, 4, 8, GL_LUMINANCE_ALPHA, 2}),
                         [](const auto& info) { return info.param.name; });

TEST(ImmediateMipmapsRefusal, EmptyOrUnknownImagesAreRefusedAsGluDoes) {
  const GLubyte pixel[4] = {};
  // A zero width is refused as an invalid value; the zeroed pixel is a full RGBA pixel, so a 1×1
  // read stays inside it.
  EXPECT_EQ(platform::gfx::immediate::BuildMipmaps(GL_TEXTURE_2D, GL_RGBA, 0, 4, GL_RGBA, GL_UNSIGNED_BYTE, pixel),
            GLU_INVALID_VALUE);
  // A float type is refused as an invalid enum, as GLU refuses it.
  EXPECT_EQ(platform::gfx::immediate::BuildMipmaps(GL_TEXTURE_2D, GL_RGBA, 1, 1, GL_RGBA, GL_FLOAT, pixel),
            GLU_INVALID_ENUM);
  // A depth layout is not a colour source, so it is refused as an invalid enum.
  EXPECT_EQ(platform::gfx::immediate::BuildMipmaps(GL_TEXTURE_2D, GL_RGBA, 1, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE,
                                                   pixel),
            GLU_INVALID_ENUM);
}

}  // namespace
