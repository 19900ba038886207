// The OpenGL texture path's PNG and TGA decoders and the OpenGL texture's load failures; nothing
// here reaches the upload, so no OpenGL context is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/rgba_image.h"
#include "render/opengl/texture_upload.h"
#include "render/opengl/texturegl_interface.h"
#include "support/box_recorder.h"
#include "support/log_recorder.h"
#include "support/png_writer.h"
#include "support/test_files.h"

namespace {

using platform::gfx::RgbaImage;
using Bytes = std::vector<std::uint8_t>;

// The decoders take an open file and give a reason; these read a path and say whether it decoded.
template <typename Decode>
bool DecodeFile(Decode decode, const std::string& path, RgbaImage* image) {
  // The unique_ptr closes the file on every return through fclose, and a null from fopen (for
  // example a missing path) makes the result false before the decoder runs.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  // The decoders report success with an empty reason string, so any non-empty reason counts as a
  // refusal here.
  return file && decode(file.get(), image).empty();
}
// Both wrappers share DecodeFile, so the PNG and TGA tests differ only in the decoder they pass.
bool DecodePng(const std::string& path, RgbaImage* image) { return DecodeFile(platform::gfx::DecodePngRgba, path, image); }
bool DecodeTga(const std::string& path, RgbaImage* image) { return DecodeFile(platform::gfx::DecodeTgaRgba, path, image); }

// Builds an 18-byte TGA header followed by the given bytes, with every unset header field left
// zero; no image ID or colour map bytes are written, whatever idLength and colorMapType say.
Bytes Tga(std::uint8_t idLength, std::uint8_t colorMapType, std::uint8_t imageType, std::uint16_t width,
          std::uint16_t height, std::uint8_t depth, const Bytes& data) {
  Bytes file(18 + data.size(), 0);
  file[0] = idLength;
  file[1] = colorMapType;
  file[2] = imageType;
  // The 16-bit sizes are stored low byte first, so a width of 65535 puts 255 in both byte 12 and
  // byte 13, and a width of 2 puts 2 and 0.
  file[12] = width & 255, file[13] = width >> 8;
  file[14] = height & 255, file[15] = height >> 8;
  file[16] = depth;
  // The pixel bytes begin right after the header at offset 18.
  std::copy(data.begin(), data.end(), file.begin() + 18);
  return file;
}

// These are two 32-bit pixels in stored order, {10,20,30,40} and {50,60,70,80}, which is eight
// bytes for a 2 by 1 image.
const Bytes kTwoPixels = {10, 20, 30, 40, 50, 60, 70, 80};

// Writes a 2 by 2 8-bit RGBA PNG and returns its bytes, so that each damaged case starts from a
// file the decoder accepts.
Bytes ValidPngBytes() {
  const std::string path = test_files::ScratchDir() / "valid_source.png";
  test_files::WritePng(path, 2, 2, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  return test_files::Read(path);
}

// Runs the call with standard error captured and keeps the boxes: headless message boxes print
// "[caption] text", while each refusal's own log line (file and reason) is left out here.
template <typename Call>
std::string BoxesDuring(Call call) {
  const BoxRecorder boxes;
  call();
  return boxes.Lines();
}

}  // namespace

TEST(DecodeTgaRgba, SwapsBlueAndRedAndKeepsTheStoredRowOrder) {
  const std::string path = test_files::Write("two.tga", Tga(0, 0, 2, 2, 1, 32, kTwoPixels));
  RgbaImage image;
  ASSERT_TRUE(DecodeTga(path, &image));
  EXPECT_EQ(image.width, 2u);
  EXPECT_EQ(image.height, 1u);
  // Within each pixel the first and third bytes trade places and alpha stays last: 10,20,30,40
  // becomes 30,20,10,40.
  EXPECT_EQ(image.pixels, (Bytes{30, 20, 10, 40, 70, 60, 50, 80}));

  // Two rows of one pixel each show the row order, because a 2 by 1 image cannot.
  const Bytes rows = {1, 2, 3, 4, 5, 6, 7, 8};  // first stored row, second stored row
  const std::string tall = test_files::Write("tall.tga", Tga(0, 0, 2, 1, 2, 32, rows));
  ASSERT_TRUE(DecodeTga(tall, &image));
  // Rows come out in the order they are stored, with the swap applied to each: 1,2,3,4 becomes
  // 3,2,1,4.
  EXPECT_EQ(image.pixels, (Bytes{3, 2, 1, 4, 7, 6, 5, 8}));
}

TEST(DecodeTgaRgba, RejectsWhatItDoesNotHandleAndTruncatedFiles) {
  // Every case below is derived from this accepted 32-bit, type 2, 2 by 1 file, and changes one
  // thing about it.
  const Bytes full = Tga(0, 0, 2, 2, 1, 32, kTwoPixels);
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"header cut", Bytes(full.begin(), full.begin() + 17)},
      {"pixels cut", Bytes(full.begin(), full.end() - 1)},
      {"image ID", Tga(1, 0, 2, 2, 1, 32, kTwoPixels)},
      {"colour map", Tga(0, 1, 1, 2, 1, 32, kTwoPixels)},
      {"run-length", Tga(0, 0, 10, 2, 1, 32, kTwoPixels)},
      {"24 bits", Tga(0, 0, 2, 2, 1, 24, kTwoPixels)},
      {"zero width", Tga(0, 0, 2, 0, 1, 32, kTwoPixels)},
      {"huge size, little data", Tga(0, 0, 2, 65535, 65535, 32, kTwoPixels)},
  };
  // Each case rewrites the same scratch file, so no bytes from one case can carry over into the
  // next.
  for (const Case& c : cases) {
    const std::string path = test_files::Write("bad.tga", c.file);
    RgbaImage image;
    // A decoder refusal shows no message box, so the captured boxes must be an empty string; the
    // inner check runs inside the lambda so that its failure also names the case.
    EXPECT_EQ(BoxesDuring([&] { EXPECT_FALSE(DecodeTga(path, &image)) << c.name; }), "") << c.name;
  }
}

TEST(DecodePngRgba, CopiesEightBitRgbaTopRowFirst) {
  const std::string path = test_files::ScratchDir() / "rgba.png";
  // Rows are given top first, so a 1 by 2 image holds one four-byte pixel per row.
  test_files::WritePng(path, 1, 2, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8});
  RgbaImage image;
  ASSERT_TRUE(DecodePng(path, &image));
  EXPECT_EQ(image.width, 1u);
  EXPECT_EQ(image.height, 2u);
  // 8-bit RGBA comes through byte for byte, with no channel swap and no row flip.
  EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(DecodePngRgba, RejectsOtherKindsAndDamagedFilesWithoutABox) {
  const Bytes valid = ValidPngBytes();
  Bytes wrongSignature = valid;
  // Changing one byte of the 8-byte signature is enough to make the check fail.
  wrongSignature[1] = 'Q';
  Bytes hugeHeader = valid;  // IHDR width and height at bytes 16 and 20, big-endian
  // The width starts at byte 16 because it follows the 8-byte signature, the 4-byte chunk length
  // and the 4-byte chunk type.
  hugeHeader[16] = 0x00, hugeHeader[17] = 0x0F, hugeHeader[18] = 0x42, hugeHeader[19] = 0x40;
  hugeHeader[20] = 0x00, hugeHeader[21] = 0x0F, hugeHeader[22] = 0x42, hugeHeader[23] = 0x40;
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"signature only", Bytes(valid.begin(), valid.begin() + 8)},
      {"wrong signature", wrongSignature},
      {"cut in the data", Bytes(valid.begin(), valid.begin() + valid.size() / 2)},
      {"declares 1000000 x 1000000", hugeHeader},
  };
  for (const Case& c : cases) {
    const std::string path = test_files::Write("bad.png", c.file);
    RgbaImage image;
    const std::string boxes = BoxesDuring([&] { EXPECT_FALSE(DecodePng(path, &image)) << c.name; });
    // Only boxes are checked here, and each box line starts with '['; the decoders' own log lines
    // are not part of the capture.
    EXPECT_EQ(boxes.find('['), std::string::npos) << c.name << ": " << boxes;
  }

  // Each kind below is a well-formed 1 by 1 PNG, with enough samples for one pixel, that the
  // decoder still refuses: only 8-bit RGBA is accepted.
  struct Kind {
    int colorType, bitDepth;
    Bytes samples;
  } kinds[] = {
      {PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}},
      {PNG_COLOR_TYPE_GRAY, 8, {1}},
      {PNG_COLOR_TYPE_PALETTE, 8, {1}},
      {PNG_COLOR_TYPE_RGBA, 16, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Kind& k : kinds) {
    const std::string path = test_files::ScratchDir() / "kind.png";
    test_files::WritePng(path, 1, 1, k.colorType, k.bitDepth, k.samples);
    RgbaImage image;
    EXPECT_FALSE(DecodePng(path, &image)) << k.colorType << "/" << k.bitDepth;
  }
}

TEST(TextureLoaders, AMissingFileShowsTheFileLoadBox) {
  const std::string missing = (test_files::ScratchDir() / "no_such_file").string();
  // A missing file gets the loaders' own FILE_LOAD_ERROR box, and both loaders return texture name
  // 0.
  EXPECT_EQ(BoxesDuring([&] { EXPECT_EQ(LoadPNG((missing + ".png").c_str()), 0u); }), "[ERROR!!] FILE_LOAD_ERROR\n");
  EXPECT_EQ(BoxesDuring([&] { EXPECT_EQ(LoadTGA((missing + ".tga").c_str()), 0u); }), "[ERROR!!] FILE_LOAD_ERROR\n");
}

TEST(TextureLoaders, LogTheirRefusals) {
  const std::string rgb = test_files::ScratchDir() / "rgb_for_gl.png";
  test_files::WritePng(rgb, 1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3});
  const std::string tga24 = test_files::Write("gl24.tga", Tga(0, 0, 2, 1, 1, 24, {1, 2, 3}));
  const std::string dir = test_files::ScratchDir();
  struct Case {
    // LoadPNG and LoadTGA share this signature, so a single table can drive both.
    GlTextureName (*load)(const char*);
    std::string path;
    const char* reason;
  } cases[] = {
      {LoadPNG, rgb, "8-bit RGBA only"},
      {LoadTGA, tga24, "uncompressed 32-bit"},
      {LoadTGA, dir, "a directory"},
  };
  for (const Case& c : cases) {
    LogRecorder log;
    // LogRecorder gathers everything logged during this load, and name 0 means refused.
    EXPECT_EQ(c.load(c.path.c_str()), 0u) << c.path;
    // Headless boxes reach the log too, as "[caption] text"; the refusal is the one other line.
    std::vector<std::string> refusals;
    for (const std::string& line : log.lines())
      if (!line.starts_with("[")) refusals.push_back(line);
    ASSERT_EQ(refusals.size(), 1u) << c.path;
    // The refusal line must name both the path and the reason, so a maintainer can tell which file
    // failed and why.
    EXPECT_NE(refusals[0].find(c.path), std::string::npos) << refusals[0];
    EXPECT_NE(refusals[0].find(c.reason), std::string::npos) << refusals[0];
  }
}

TEST(TextureGLInterface, FailedLoadsAndTheirBoxes) {
  Bytes wrongSignature = ValidPngBytes();
  // A wrong first signature byte makes the decoder refuse the file, unlike the missing file case
  // below.
  wrongSignature[0] = 0;
  const std::string badPng = test_files::Write("dir/bad_sig.png", wrongSignature);
  // Ten zero bytes are shorter than the 18-byte TGA header.
  const std::string badTga = test_files::Write("dir/cut.tga", Bytes(10, 0));
  const std::string missingTga = (test_files::ScratchDir() / "dir" / "gone.tga").string();
  // A valid PNG under an upper-case ".PNG" name is still refused, and no box appears.
  const std::string upperCase = test_files::Write("dir/valid.PNG", ValidPngBytes());
  struct Case {
    std::string path;
    std::string boxes;
  } cases[] = {
      {badPng, "[Create Texture File ERROR!! : texturegl_interface] bad_sig.png\n"},
      {badTga, "[Create Texture File ERROR!! : texturegl_interface] cut.tga\n"},
      {missingTga, "[ERROR!!] FILE_LOAD_ERROR\n[Create Texture File ERROR!! : texturegl_interface] gone.tga\n"},
      {upperCase, ""},                        // extensions compare exactly, lower case
      {test_files::ScratchDir() / "x.jpg", ""},  // not an OpenGL texture format
  };
  for (const Case& c : cases) {
    TextureGLInterface texture;
    // A decode or file failure for a recognised extension shows the interface's box; an
    // unrecognised extension fails silently.
    EXPECT_EQ(BoxesDuring([&] { EXPECT_FALSE(texture.Load(c.path.c_str())) << c.path; }), c.boxes);
    // Every failed load leaves the texture name at 0.
    EXPECT_EQ(texture.GetTextureName(), 0u);
  }
}
