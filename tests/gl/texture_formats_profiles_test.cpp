// Every texture format a device makes reads back the same through a shader on a compatibility, a
// core and an ES context, sent by the device's texture class without an OpenGL error; and each
// kind of device reads its back buffer and its render-target textures as ARGB.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gl/gl_fixture.h"
#include "platform/gfx/device_kind.h"
#include "platform/gfx/gl/gl_texture.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_context.h"

using platform::gfx::Device;
using platform::gfx::DeviceKind;
using platform::gfx::GlProfile;
using platform::gfx::Texture;

namespace {

// An odd width: rows of two-byte texels are not four-byte aligned.
constexpr int kImageWidth = 3;
// Height 2 gives each column one texel of each value, so the chequer board alternates down the
// columns as well as along the rows.
constexpr int kImageHeight = 2;

// One format under test: the values written into its texture and the colours a shader must read
// from them.
struct FormatCase {
  const char* name;
  D3DFORMAT format;
  // Fill copies exactly this many bytes per texel, so it must equal the format's texel size.
  std::uint32_t bytesPerPixel;
  // Fill picks texels[(x + y) % 2] for the texel at column x, row y.
  std::uint32_t texels[2];  // CPU values, alternating over the texture like a chequer board
  // Same byte order as TexelReader::Read returns, so the two compare directly.
  std::uint32_t rgba[2];    // what a shader reads, as 0xRRGGBBAA
};

// Every entry is run on each device kind, and the two-byte and one-byte entries exercise rows that
// are not four-byte aligned.
constexpr FormatCase kFormats[] = {
    {"A8R8G8B8", D3DFMT_A8R8G8B8, 4, {0x80FF4020, 0xFF00FF00}, {0xFF402080, 0x00FF00FF}},
    {"X8R8G8B8", D3DFMT_X8R8G8B8, 4, {0x00FF4020, 0x120000FF}, {0xFF4020FF, 0x0000FFFF}},
    {"R5G6B5", D3DFMT_R5G6B5, 2, {0xF81F, 0x07E0}, {0xFF00FFFF, 0x00FF00FF}},
    {"X1R5G5B5", D3DFMT_X1R5G5B5, 2, {0x7C00, 0x83E0}, {0xFF0000FF, 0x00FF00FF}},
    {"A1R5G5B5", D3DFMT_A1R5G5B5, 2, {0x7C1F, 0x83E0}, {0xFF00FF00, 0x00FF00FF}},
    {"A4R4G4B4", D3DFMT_A4R4G4B4, 2, {0x8F0F, 0xF0F0}, {0xFF00FF88, 0x00FF00FF}},
    {"A8", D3DFMT_A8, 1, {0x80, 0xFF}, {0x00000080, 0x000000FF}},
    {"L8", D3DFMT_L8, 1, {0x80, 0x00}, {0x808080FF, 0x000000FF}},
};

// Longer logs are cut at the buffer; the zeroed buffer makes an absent log an empty string.
std::string ShaderLog(GLuint shader) {
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
  return log;
}

// A failed compile is reported but the shader is still returned, so linking and the rest of the
// test go on.
GLuint Shader(GLenum type, const std::string& source) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  EXPECT_TRUE(compiled) << ShaderLog(shader);
  return shader;
}

// Draws the bound texture's level 0, texel for pixel, into an RGBA8 framebuffer of the texture's
// size and reads it back as 0xRRGGBBAA values, bottom row (texel row 0) first.
class TexelReader {
 public:
  // Both shader versions are accepted by core and ES contexts, and the compatibility profile takes
  // the 330 version too.
  explicit TexelReader(GlProfile profile) {
    const std::string version =
        profile == GlProfile::kEs ? "#version 300 es\nprecision highp float;\n" : "#version 330\n";
    // Three vertices placed by gl_VertexID make one triangle that covers the whole viewport, so no
    // vertex buffer is needed.
    const GLuint vertex = Shader(GL_VERTEX_SHADER, version + R"(
      void main() {
        gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
      })");
    // Fragment centres lie at x + 0.5, so truncating gl_FragCoord.xy gives the texel with the
    // pixel's own indices.
    const GLuint fragment = Shader(GL_FRAGMENT_SHADER, version + R"(
      uniform sampler2D picture;
      out vec4 colour;
      void main() { colour = texelFetch(picture, ivec2(gl_FragCoord.xy), 0); })");
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // The shaders stay attached to the linked program, so deleting them here only releases the
    // names.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // Core and ES contexts draw only with a vertex array bound, even one without attributes.
    glGenVertexArrays(1, &vertexArray_);
    glGenTextures(1, &target_);
    glBindTexture(GL_TEXTURE_2D, target_);
    // One target pixel per texel; the contents stay undefined until Read draws over all of them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kImageWidth, kImageHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_, 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // Blending, depth, culling, scissor and stencil could change or drop fragments, so they are
    // switched off.
    for (GLenum state : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST, GL_STENCIL_TEST}) glDisable(state);
    // Alpha test exists only in the compatibility profile, and disabling it elsewhere would raise
    // an OpenGL error.
    if (profile == GlProfile::kCompatibility) glDisable(GL_ALPHA_TEST);
  }
  // The default framebuffer is bound again so later device work does not draw into the deleted
  // one.
  ~TexelReader() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &target_);
    glDeleteVertexArrays(1, &vertexArray_);
    glUseProgram(0);
    glDeleteProgram(program_);
  }

  // With the texture bound on unit 0.
  std::vector<std::uint32_t> Read() {
    // Binding, viewport and program are set on every call because device work between calls may
    // have changed them.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kImageWidth, kImageHeight);
    glUseProgram(program_);
    // The sampler reads unit 0, the unit the caller has bound the texture on.
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::vector<std::uint8_t> bytes(kImageWidth * kImageHeight * 4);
    // A pack alignment of 1 keeps glReadPixels from padding rows, so the buffer size is exactly
    // width times height times 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kImageWidth, kImageHeight, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<std::uint32_t> rgba;
    // Read-back starts at the bottom row, so entry i is column i % 3 of row i / 3.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      // Bytes arrive as R, G, B, A and are packed high to low into 0xRRGGBBAA.
      rgba.push_back(std::uint32_t{bytes[i]} << 24 | bytes[i + 1] << 16 | bytes[i + 2] << 8 | bytes[i + 3]);
    }
    return rgba;
  }

 private:
  GLuint program_ = 0;
  GLuint vertexArray_ = 0;
  GLuint target_ = 0;
  GLuint framebuffer_ = 0;
};

// All four bytes are compared, alpha included: with tolerance 1, 0x80 against 0x81 passes and 0x80
// against 0x82 fails.
bool ChannelsNear(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

// glGetError reports and clears one flag per call, so the loop runs until none is left and a later
// check sees only new errors.
void DrainGlErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

void Fill(Texture* texture, const FormatCase& f) {
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
  for (int y = 0; y < kImageHeight; ++y) {
    // Each row starts at the lock's Pitch, which can be wider than the 3 texels the row needs.
    auto* row = static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch;
    // The leading bytesPerPixel bytes of the 32-bit value are copied; on a little-endian machine
    // these are its low-order bytes.
    for (int x = 0; x < kImageWidth; ++x) std::memcpy(row + x * f.bytesPerPixel, &f.texels[(x + y) % 2], f.bytesPerPixel);
  }
  texture->UnlockRect(0);
}

class ProfileTextures : public ::testing::TestWithParam<DeviceKind> {
 protected:
  void SetUp() override {
    // The chosen kind goes back to kFixed before the assertion can return, so the choice lasts
    // only for this creation.
    platform::gfx::ChooseDeviceKind(GetParam());
    device_ = gltest::CreateDevice(gltest::TestWindow(16, 16));
    platform::gfx::ChooseDeviceKind(DeviceKind::kFixed);
    ASSERT_NE(device_, nullptr);
  }
  void TearDown() override {
    if (device_) {
      // Release returns the references left, and the test expects none.
      EXPECT_EQ(device_->Release(), 0u);
    }
  }

  // Makes the device's context current on this thread, as its own work does.
  void EnterDevice() {
    // The caps are not used; the assertion then confirms that the current context has the profile
    // of the kind under test.
    D3DCAPS9 caps{};
    device_->GetDeviceCaps(&caps);
    ASSERT_EQ(platform::gfx::CurrentGlProfile(), platform::gfx::GlProfileOf(GetParam()));
  }

  Device* device_ = nullptr;
};

TEST_P(ProfileTextures, EveryFormatReadsItsColoursThroughAShader) {
  EnterDevice();
  // The reader is built after EnterDevice, so its objects live in the device's context.
  TexelReader reader(platform::gfx::CurrentGlProfile());
  for (const FormatCase& f : kFormats) {
    SCOPED_TRACE(f.name);
    Texture* texture = nullptr;
    ASSERT_EQ(device_->CreateTexture(kImageWidth, kImageHeight, 1, 0, f.format, D3DPOOL_MANAGED, &texture, nullptr), S_OK);
    Fill(texture, f);
    // Errors left from creating and filling the texture are cleared, so the check after Bind sees
    // only errors from Bind.
    DrainGlErrors();
    glActiveTexture(GL_TEXTURE0);
    static_cast<platform::gfx::GlTexture*>(texture)->Bind();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<std::uint32_t> read = reader.Read();
    for (int i = 0; i < kImageWidth * kImageHeight; ++i) {
      // i % 3 is the column and i / 3 the row; for i = 4 this gives (1 + 1) % 2 = 0, the same
      // choice Fill made for that texel.
      const std::uint32_t expected = f.rgba[(i % kImageWidth + i / kImageWidth) % 2];
      EXPECT_TRUE(ChannelsNear(read[i], expected, 1)) << "texel " << i << std::hex << ": " << read[i] << " for "
                                                      << expected;
    }
    texture->Release();
  }
}

TEST_P(ProfileTextures, BackBufferReadsAsArgb) {
  // The colour is cleared as ARGB and must come back as the same ARGB value.
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204080, 1.0f, 0), S_OK);
  int width = 0, height = 0;
  const std::vector<std::uint32_t> pixels = gltest::ReadTarget(device_, &width, &height);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(pixels[0], 0xFF204080u) << std::hex << pixels[0];
}

TEST_P(ProfileTextures, RenderTargetTextureReadsAsArgb) {
  Texture* texture = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &texture,
                                   nullptr),
            S_OK);
  platform::gfx::Surface* target = nullptr;
  platform::gfx::Surface* back = nullptr;
  texture->GetSurfaceLevel(0, &target);
  // The back buffer is kept so it can be the target again before the surfaces are released.
  device_->GetRenderTarget(0, &back);
  ASSERT_EQ(device_->SetRenderTarget(0, target), S_OK);
  // The cleared alpha of 0x80 has nowhere to go in X8R8G8B8.
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0x80204080, 1.0f, 0);
  int width = 0, height = 0;
  const std::vector<std::uint32_t> pixels = gltest::ReadSurface(target, &width, &height);
  // A 4 x 4 target gives 16 pixels, and pixels[5] lies in row 1, column 1.
  ASSERT_EQ(pixels.size(), 16u);
  // A format without alpha reads alpha one, whatever was cleared into it.
  EXPECT_EQ(pixels[5], 0xFF204080u) << std::hex << pixels[5];
  device_->SetRenderTarget(0, back);
  back->Release();
  target->Release();
  texture->Release();
}

// Read-back turns a framebuffer into 32-bit pixels: a target of narrower texels has no room for them.
TEST_P(ProfileTextures, NarrowRenderTargetRefusesReadBack) {
  Texture* texture = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_R5G6B5, D3DPOOL_DEFAULT, &texture, nullptr),
            S_OK);
  D3DLOCKED_RECT locked{};
  // A read-only lock would read the framebuffer back, and the refusal shows as D3DERR_INVALIDCALL.
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3DERR_INVALIDCALL);
  texture->Release();
}

// Alpha and luminance framebuffers are incomplete on ES: no kind makes such a target.
TEST_P(ProfileTextures, AlphaAndLuminanceAreNoRenderTargets) {
  // Each refused creation must also leave the out pointer null.
  for (D3DFORMAT format : {D3DFMT_A8, D3DFMT_L8}) {
    Texture* texture = nullptr;
    EXPECT_EQ(device_->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, &texture, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
  }
}

// The kind's name becomes the suffix of each test name.
std::string KindName(const ::testing::TestParamInfo<DeviceKind>& info) {
  return platform::gfx::DeviceKindName(info.param);
}

// Every test of the suite runs once for each kind in kDeviceKinds.
INSTANTIATE_TEST_SUITE_P(Kinds, ProfileTextures, ::testing::ValuesIn(platform::gfx::kDeviceKinds), KindName);

}  // namespace
