// The image decoders on the kinds another decoder got wrong, the gates that keep hostile files
// (special files, mislabelled content, sizes the data cannot hold) away from them, and the one
// log line each refusal leaves.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "platform/fs/file_bytes.h"
#include "platform/image/image.h"
#include "platform/core/log.h"
#include "support/jpeg_writer.h"
#include "support/png_writer.h"
#include "support/test_files.h"

using platform::gfx::Image;
using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;

namespace {

// One list shared by every LogCapture. The sink lambda captures nothing and reaches the lines
// through this function.
std::vector<std::string>& LoggedLines() {
  static std::vector<std::string> lines;
  return lines;
}

// Collects the platform log for the lifetime of the object.
struct LogCapture {
  // The default initialiser runs before the constructor body, so the sink is installed first and
  // the list cleared after. The destructor puts the earlier sink back.
  platform::LogSink previous = platform::SetLogSink([](const char* line) { LoggedLines().push_back(line); });
  LogCapture() { LoggedLines().clear(); }
  ~LogCapture() { platform::SetLogSink(previous); }
};

// Header bytes: 1 marks a colour map, 2 is the image type, 5 the map's entry count (low byte
// only), 7 its bits per entry, 12 to 15 width and height little-endian, 16 depth and 17 the
// descriptor. The map and the pixel data follow directly.
Bytes Tga(std::uint8_t imageType, std::uint16_t width, std::uint16_t height, std::uint8_t depth,
          std::uint8_t descriptor, const Bytes& colorMap, std::uint8_t mapBits, const Bytes& data) {
  Bytes file(18, 0);
  file[1] = colorMap.empty() ? 0 : 1;
  file[2] = imageType;
  // Entries are map bytes divided by whole bytes per entry: 15 bits round up to 2 bytes, so four
  // map bytes make 2 entries.
  const std::size_t mapEntries = mapBits ? colorMap.size() / ((mapBits + 7) / 8) : 0;
  file[5] = static_cast<std::uint8_t>(mapEntries), file[7] = mapBits;
  file[12] = width & 255, file[13] = width >> 8, file[14] = height & 255, file[15] = height >> 8;
  file[16] = depth, file[17] = descriptor;
  file.insert(file.end(), colorMap.begin(), colorMap.end());
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// A 24-bit BMP with a 40-byte info header; a negative height stores the top row first.
Bytes Bmp24(std::int32_t width, std::int32_t height, const Bytes& rows) {
  // Sets only the fields the tests need: signature, data offset 54, info header size 40, one plane
  // and 24 bits. The file size stays 0.
  Bytes file(54, 0);
  file[0] = 'B', file[1] = 'M', file[10] = 54, file[14] = 40, file[26] = 1, file[28] = 24;
  // memcpy writes in the host's byte order, which matches the file's little-endian fields on a
  // little-endian machine.
  std::memcpy(&file[18], &width, 4);
  std::memcpy(&file[22], &height, 4);
  file.insert(file.end(), rows.begin(), rows.end());
  return file;
}

// A palette BMP (40-byte info header) of 4 or 8 bits whose palette holds the given 0xRRGGBB
// colours, with compression 1 (RLE8), 2 (RLE4) or 0 and the pixel data as stored.
Bytes PaletteBmp(std::uint16_t bits, std::uint32_t compression, std::int32_t width, std::int32_t height,
                 const Pixels& palette, const Bytes& data) {
  Bytes file = Bmp24(width, height, {});
  const auto colours = static_cast<std::uint32_t>(palette.size());
  // The palette sits between the 54 header bytes and the data, 4 bytes per colour; with
  // kRlePalette the data starts at 54 + 16 = 70.
  const std::uint32_t dataOffset = 54 + 4 * colours;
  file[28] = static_cast<std::uint8_t>(bits);
  std::memcpy(&file[10], &dataOffset, 4);
  std::memcpy(&file[30], &compression, 4);
  std::memcpy(&file[46], &colours, 4);
  // Each palette entry is stored as blue, green, red and then a zero byte, so the low byte of
  // 0xRRGGBB goes first.
  for (std::uint32_t rgb : palette) file.insert(file.end(), {std::uint8_t(rgb), std::uint8_t(rgb >> 8), std::uint8_t(rgb >> 16), 0});
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// Entry 0 is grey so that the pixels a stream skips are told apart from black.
const Pixels kRlePalette = {0x808080, 0xFF0000, 0x00FF00, 0x0000FF};

// Compression 1 at 8 bits and 2 at 4 bits, both over the four-colour test palette.
Bytes Rle8(std::int32_t width, std::int32_t height, const Bytes& data) { return PaletteBmp(8, 1, width, height, kRlePalette, data); }
Bytes Rle4(std::int32_t width, std::int32_t height, const Bytes& data) { return PaletteBmp(4, 2, width, height, kRlePalette, data); }

Bytes Repeated(const Bytes& unit, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

// Puts bytes that belong to no segment right before the first quantisation table.
Bytes WithStrayBytes(Bytes jpeg) {
  // Starts at 2 to pass the start-of-image marker, and inserts only before the first FF DB, the
  // quantisation-table marker.
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDB) {
      jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(i), {0x00, 0x11, 0x22});
      break;
    }
  }
  return jpeg;
}

// Sets the frame header's height and width.
Bytes WithFrameSize(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
  // In an FF C0 or FF C9 frame header, i+2 and i+3 hold the length and i+4 the precision, followed
  // by big-endian height and width at i+5 to i+8. The loop bound keeps these in range.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC9)) {
      jpeg[i + 5] = height >> 8, jpeg[i + 6] = height & 255, jpeg[i + 7] = width >> 8, jpeg[i + 8] = width & 255;
      break;
    }
  }
  return jpeg;
}

std::string PngFile(const std::string& name, std::uint32_t width, std::uint32_t height, int colorType, const Bytes& samples,
                    const png_color_16* key = nullptr) {
  // Written with 8 bits per sample; a key, when given, marks one colour as transparent.
  const std::string path = test_files::ScratchDir() / name;
  test_files::WritePng(path, width, height, colorType, 8, samples, key);
  return path;
}

// Compares the four bytes of two packed pixels one by one, each within the tolerance.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > tolerance) return false;
  return true;
}

}  // namespace

TEST(ImageDecoders, DecodeTheKindsThatWereWrong) {
  // The last field is the grey value, so grey samples of 10 become transparent: 0x000A0A0A, beside
  // the opaque 0xFFC8C8C8.
  const png_color_16 greyKey{0, 0, 0, 0, 10};
  // 16 x 8 pixels of one colour, expected back as 0xFF4080C0: pixels come out as alpha, red,
  // green, blue from the high byte down.
  const Bytes rgbJpeg = test_files::JpegBytes(16, 8, JCS_RGB, Repeated({0x40, 0x80, 0xC0}, 128));
  struct Case {
    const char* name;
    std::string path;
    std::uint32_t width, height;
    // Listed top row first. In the BMP cases each one-pixel row is stored as blue, green, red and
    // a pad byte, so {0, 0, 255, 0} is red.
    Pixels level0;
    int tolerance;  // per channel, for lossy JPEG
  } cases[] = {
      {"top-down BMP", test_files::Write("top_down.bmp", Bmp24(1, -2, {0, 0, 255, 0, 0, 255, 0, 0})), 1, 2,
       {0xFFFF0000, 0xFF00FF00}, 0},
      {"bottom-up BMP", test_files::Write("bottom_up.bmp", Bmp24(1, 2, {0, 0, 255, 0, 0, 255, 0, 0})), 1, 2,
       {0xFF00FF00, 0xFFFF0000}, 0},
      // Adobe's inverted inks: no cyan, full magenta and yellow, no black is red, and opaque.
      {"Adobe CMYK JPEG", test_files::Write("cmyk.jpg", test_files::JpegBytes(8, 1, JCS_CMYK, Repeated({255, 0, 0, 255}, 8))),
       8, 1, Pixels(8, 0xFFFF0000), 3},
      {"JPEG with stray bytes between segments", test_files::Write("stray.jpg", WithStrayBytes(rgbJpeg)), 16, 8,
       Pixels(128, 0xFF4080C0), 3},
      {"grey PNG with a colour key", PngFile("grey_key.png", 2, 1, PNG_COLOR_TYPE_GRAY, {10, 200}, &greyKey), 2, 1,
       {0x000A0A0A, 0xFFC8C8C8}, 0},
      {"grey+alpha PNG", PngFile("grey_alpha.png", 1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, {100, 50}), 1, 1, {0x32646464}, 0},
      {"palette PNG", PngFile("palette.png", 2, 1, PNG_COLOR_TYPE_PALETTE, {1, 0}), 2, 1, {0xFF0000FF, 0xFFFF0000}, 0},
      // Bottom-up rows (descriptor 1: one alpha bit): red transparent below, green opaque above.
      {"16-bit TGA with its alpha bit", test_files::Write("a1.tga", Tga(2, 1, 2, 16, 0x01, {}, 0, {0x00, 0x7C, 0xE0, 0x83})),
       1, 2, {0xFF00FF00, 0x00FF0000}, 0},
      {"16-bit TGA without alpha bits is opaque", test_files::Write("x1.tga", Tga(2, 1, 1, 16, 0x20, {}, 0, {0x00, 0x7C})),
       1, 1, {0xFFFF0000}, 0},
      {"15-bit colour map", test_files::Write("map15.tga", Tga(1, 2, 1, 8, 0x20, {0xFF, 0x7F, 0x10, 0x42}, 15, {0, 1})),
       2, 1, {0xFFFFFFFF, 0xFF848484}, 0},
      {"grey+alpha TGA", test_files::Write("grey_alpha.tga", Tga(3, 1, 1, 16, 0x28, {}, 0, {100, 50})), 1, 1,
       {0x32646464}, 0},
      {"right-to-left TGA", test_files::Write("rtl.tga", Tga(2, 2, 1, 24, 0x30, {}, 0, {255, 0, 0, 0, 0, 255})), 2, 1,
       {0xFFFF0000, 0xFF0000FF}, 0},
      // Bottom-up and right-to-left at once, with a middle row that stays in place.
      {"bottom-up right-to-left TGA",
       test_files::Write("bottom_rtl.tga", Tga(2, 2, 3, 24, 0x10, {}, 0,
                                               {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 0, 0, 0x10, 0x20, 0x30})),
       2, 3, {0xFF302010, 0xFF000000, 0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000}, 0},
      {"run-length TGA", test_files::Write("rle.tga", Tga(10, 3, 1, 24, 0x20, {}, 0, {0x81, 0, 0, 255, 0x00, 255, 0, 0})),
       3, 1, {0xFFFF0000, 0xFFFF0000, 0xFF0000FF}, 0},
  };
  // TGA descriptor 0x20 stores the top row first, 0x10 stores rows right to left, and the low bits
  // count alpha bits. In the run-length case, 0x81 repeats one pixel twice and 0x00 gives one raw
  // pixel. In the 15-bit map, 0x4210 holds 16 in each channel, which reads back as 0x84.
  for (const Case& c : cases) {
    Image image;
    // ASSERT ends the whole test at the first case that fails to load or has the wrong size, so
    // the pixel indexing below stays in bounds.
    ASSERT_EQ(platform::gfx::LoadImageFile(c.path.c_str(), &image), S_OK) << c.name;
    ASSERT_EQ(image.levels[0].width, c.width) << c.name;
    ASSERT_EQ(image.levels[0].height, c.height) << c.name;
    ASSERT_EQ(image.levels[0].pixels.size(), c.level0.size()) << c.name;
    for (std::size_t i = 0; i < c.level0.size(); ++i)
      EXPECT_TRUE(Near(image.levels[0].pixels[i], c.level0[i], c.tolerance))
          << c.name << " pixel " << i << ": " << std::hex << image.levels[0].pixels[i] << " != " << c.level0[i];
  }
}

TEST(ImageDecoders, RunLengthBmpsDecodeRunsAbsoluteRunsDeltasAndLineEnds) {
  // Palette entries 0 to 3 as the decoder returns them, each opaque.
  constexpr std::uint32_t g = 0xFF808080, R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF;
  struct Case {
    const char* name;
    Bytes file;
    std::uint32_t width, height;
    Pixels topRowFirst;
  } cases[] = {
      // Bottom row: a run of two reds, then a delta of (1, 1) to the middle row's last pixel, a
      // green there, end of line; top row: an absolute run of three (padded to four bytes), end.
      {"RLE8", Rle8(4, 3, {2, 1, 0, 2, 1, 1, 1, 2, 0, 0, 0, 3, 3, 2, 1, 0, 0, 1}), 4, 3,
       {B, G, R, g, g, g, g, G, R, R, g, g}},
      // Bottom row: a run of five alternating the nibbles 1 and 2, end of line; middle row: an
      // absolute run of five nibbles (three bytes, padded to four); the image ends before the top.
      {"RLE4", Rle4(5, 3, {5, 0x12, 0, 0, 0, 5, 0x31, 0x23, 0x10, 0, 0, 1}), 5, 3,
       {g, g, g, g, g, B, R, G, B, R, R, G, R, G, R}},
      {"a full last row ended by its line end, then the end", Rle8(2, 1, {2, 3, 0, 0, 0, 1}), 2, 1, {B, B}},
  };
  for (const Case& c : cases) {
    Image image;
    const std::string path = test_files::Write("rle_ok.bmp", c.file);
    ASSERT_EQ(platform::gfx::LoadImageFile(path.c_str(), &image), S_OK) << c.name;
    ASSERT_EQ(image.levels[0].width, c.width) << c.name;
    ASSERT_EQ(image.levels[0].height, c.height) << c.name;
    // Compared exactly; the expected pixels are listed top row first even though the stream begins
    // at the bottom row.
    EXPECT_EQ(image.levels[0].pixels, c.topRowFirst) << c.name;
  }
}

TEST(ImageDecoders, RefuseHostileAndUnsupportedFilesWithOneLogLineEach) {
  // A valid 16 x 16 grey JPEG that the size cases patch and the cut case shortens.
  const Bytes jpeg = test_files::JpegBytes(16, 16, JCS_GRAYSCALE, Bytes(256, 0x80));
  const std::string svg = "<svg width='30000' height='30000'></svg>";
  // A JPEG start marker and frame marker followed by SVG text, so only the first bytes look like a
  // JPEG.
  Bytes svgInJpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x40, 0x08, 0x75, 0x30};
  svgInJpeg.insert(svgInJpeg.end(), svg.begin(), svg.end());
  // A valid 4 x 4 RGBA PNG whose bytes the next two cases patch.
  const std::string pngPath = PngFile("small.png", 4, 4, PNG_COLOR_TYPE_RGBA, Bytes(64, 7));
  Bytes hugePng = test_files::Read(pngPath);
  // Bytes 16 to 23 are the IHDR width and height, big-endian; only their low two bytes change.
  hugePng[18] = 0x1F, hugePng[19] = 0x40, hugePng[22] = 0x1F, hugePng[23] = 0x40;  // 8000 x 8000
  // A text chunk after the image data whose length runs 800 MB past the end of the file.
  Bytes longChunkPng = test_files::Read(pngPath);
  const Bytes text = {0x30, 0x00, 0x00, 0x25, 't', 'E', 'X', 't', 'd', 'a', 't', 'e'};
  // end() - 12 places the chunk after the image data and ahead of the 12-byte IEND chunk.
  longChunkPng.insert(longChunkPng.end() - 12, text.begin(), text.end());
  const std::string fifo = test_files::ScratchDir() / "pipe.png";
  // Opening a named pipe to read blocks until a writer appears, which the timeout below guards
  // against.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  } cases[] = {
      {"missing", test_files::ScratchDir() / "missing.png", "cannot open: No such file"},
      {"directory", test_files::ScratchDir(), "not a regular file: a directory"},
      {"device", "/dev/zero", "not a regular file: a device"},
      {"SVG inside a .jpg", test_files::Write("svg.jpg", svgInJpeg), "corrupt JPEG"},
      {"JPEG over the size limit", test_files::Write("wide.jpg", WithFrameSize(jpeg, 30000, 30000)), "too large: 30000 x 30000"},
      {"JPEG declaring more than its data holds", test_files::Write("big.jpg", WithFrameSize(jpeg, 8000, 8000)),
       "truncated JPEG: declares 8000 x 8000"},
      {"JPEG cut short", test_files::Write("cut.jpg", Bytes(jpeg.begin(), jpeg.end() - 40)), "Premature end"},
      {"arithmetic-coded JPEG",
       test_files::Write("arith.jpg", test_files::JpegBytes(8, 8, JCS_GRAYSCALE, Bytes(64, 1), true)), "arithmetic"},
      {"PNG declaring more than its data holds", test_files::Write("big.png", hugePng), "truncated PNG: declares 8000 x 8000"},
      {"PNG chunk longer than the file", test_files::Write("long_chunk.png", longChunkPng),
       "truncated PNG: chunk tEXt at byte"},
      {"TGA declaring more than its data holds", test_files::Write("big.tga", Tga(2, 8000, 8000, 32, 0, {}, 0, Bytes(64, 1))),
       "truncated TGA: declares 64000000 pixels"},
      {"run-length TGA declaring more than its data holds",
       test_files::Write("big_rle.tga", Tga(10, 8000, 8000, 32, 0, {}, 0, Bytes(64, 0xFF))), "truncated TGA: declares"},
      {"TGA colour index outside its map", test_files::Write("index.tga", Tga(1, 1, 1, 8, 0, {0, 0}, 15, {5})),
       "colour index outside"},
      {"BMP declaring more than its data holds", test_files::Write("big.bmp", Bmp24(8000, -8000, Bytes(64, 1))),
       "truncated BMP: declares 8000 rows"},
      {"RLE8 run past the row end", test_files::Write("rle_run.bmp", Rle8(2, 1, {3, 1, 0, 1})),
       "corrupt BMP: run of 3 pixels from (0, 0) runs past its row at byte 70"},
      {"RLE4 absolute run past the row end", test_files::Write("rle_abs.bmp", Rle4(2, 1, {1, 1, 0, 3, 0x12, 0x30, 0, 1})),
       "run of 3 pixels from (1, 0) runs past its row"},
      {"delta above the image", test_files::Write("rle_up.bmp", Rle8(2, 2, {0, 2, 1, 2, 0, 1})),
       "move to (1, 2) leaves the 2 x 2 image"},
      {"delta past the row end", test_files::Write("rle_right.bmp", Rle8(2, 2, {1, 1, 0, 2, 2, 0, 0, 1})),
       "move to (3, 0) leaves the 2 x 2 image"},
      {"line end above the image", test_files::Write("rle_eol.bmp", Rle8(1, 1, {0, 0, 0, 0, 0, 1})),
       "move to (0, 2) leaves the 1 x 1 image"},
      {"RLE stream cut short", test_files::Write("rle_cut.bmp", Rle8(2, 1, {2, 1, 0})),
       "truncated BMP: run-length data ends before its end-of-bitmap"},
      {"RLE absolute run without its padding", test_files::Write("rle_pad.bmp", Rle8(4, 1, {0, 3, 1, 2, 3})),
       "truncated BMP: run-length absolute run cut short"},
      {"RLE delta cut short", test_files::Write("rle_delta.bmp", Rle8(4, 1, {0, 2, 1})), "run-length delta cut short"},
      {"top-down RLE", test_files::Write("rle_top.bmp", Rle8(1, -1, {1, 1, 0, 1})), "corrupt BMP: run-length data stored top-down"},
      {"RLE8 at 4 bits", test_files::Write("rle_depth.bmp", PaletteBmp(4, 1, 1, 1, kRlePalette, {1, 1, 0, 1})),
       "unsupported BMP kind: compression 1 at 4 bits"},
      {"RLE declaring more than its data can cover", test_files::Write("rle_big.bmp", Rle8(8000, 8000, {0, 1})),
       "truncated BMP: declares 8000 x 8000 pixels, too many for its run-length data"},
      {"text", test_files::Write("text.tga", std::string_view("just some words, no image at all")), "corrupt TGA header"},
      // Hostile files of a few kilobytes that declare the largest picture and used to be given it
      // (268 MB, more in copies) before their data ran out; the fuzz corpus holds the same files.
      {"PNG whose image data is short, the file padded by another chunk", "fuzz/corpus/png/short_image_data_padded.png",
       "truncated PNG: declares 8192 x 8192 pixels in 122 bytes of image data"},
      {"JPEG padded with a comment to a byte per 8192 pixels", "fuzz/corpus/jpeg/padded_8192.jpg",
       "truncated JPEG: declares 8192 x 8192 pixels (1048576 blocks) in 8300 bytes"},
      {"RLE8 of nothing but line ends", "fuzz/corpus/bmp/rle8_line_ends_8192.bmp",
       "truncated BMP: declares 8192 x 8192 pixels, too many for its run-length data"},
      {"cube map missing a face", "fuzz/corpus/dds/cube_five_faces.dds", "unsupported DDS kind: cube map with 5 of its six faces"},
      {"named pipe", fifo, "not a regular file: a named pipe"},
  };
  // Worked cases: the run-length data starts at byte 70, where a run of 3 in a 2-wide row fails at
  // once. A delta of (2, 0) after one pixel reaches x = 3. In a 1 x 1 image the second line end
  // reaches (0, 2). 8000 x 8000 TGA pixels make 64000000 against 64 data bytes.
  for (const Case& c : cases) {
    // A load that blocked on the pipe would never return: wait generously, then free it.
    auto load = std::async(std::launch::async, [&c] {
      // The capture lives on the loading thread and ends with it, so only this load's lines are
      // kept.
      LogCapture log;
      Image image;
      const HRESULT result = platform::gfx::LoadImageFile(c.path.c_str(), &image);
      // make_pair copies the lines before the capture's destructor restores the previous sink.
      return std::make_pair(result, LoggedLines());
    });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Opening the pipe to write without blocking releases a reader stuck in open, so get() below
      // can return.
      ADD_FAILURE() << c.name << ": the load did not return";
      ::close(::open(c.path.c_str(), O_WRONLY | O_NONBLOCK));
    }
    const auto [result, lines] = load.get();
    EXPECT_EQ(result, E_FAIL) << c.name;
    // Exactly one line, naming both the path and the reason, so a refusal is neither silent nor
    // logged twice.
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find(c.path), std::string::npos) << c.name << ": " << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << c.name << ": " << lines[0];
  }
}

// DDS files holding more than one face or slice still load; the first face or slice is kept and
// one line says so.
TEST(ImageDecoders, CubeMapsAndVolumesLoadTheirFirstFaceOrSliceAndSaySo) {
  struct Case {
    const char* path;
    std::uint32_t width;
    const char* note;
  } cases[] = {
      {"fuzz/corpus/dds/dxt3_cube.dds", 4, "a cube map, loaded as its first face only"},
      {"fuzz/corpus/dds/volume_dxt1.dds", 8, "a volume texture of 4 slices, loaded as its first slice only"},
  };
  for (const Case& c : cases) {
    // Captured on this thread, so LoggedLines() can be read directly while the capture is alive.
    LogCapture log;
    Image image;
    ASSERT_EQ(platform::gfx::LoadImageFile(c.path, &image), S_OK) << c.path;
    EXPECT_EQ(image.levels[0].width, c.width) << c.path;
    ASSERT_EQ(LoggedLines().size(), 1u) << c.path;
    EXPECT_NE(LoggedLines()[0].find(c.note), std::string::npos) << LoggedLines()[0];
  }
}

// The second argument is the size limit: 16 bytes pass at a limit of 16, 17 do not, and an empty
// file is refused as well.
TEST(ReadFileBytes, RefusesSpecialFilesAndSaysWhy) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  // /dev/zero never ends, so it has to be refused by its file kind before any read.
  EXPECT_FALSE(platform::ReadFileBytes("/dev/zero", 1 << 20, &bytes, &why));
  EXPECT_EQ(why, "not a regular file: a device");
  EXPECT_FALSE(platform::ReadFileBytes(test_files::Write("empty.bin", Bytes{}).c_str(), 16, &bytes, &why));
  EXPECT_EQ(why, "empty");
  EXPECT_FALSE(platform::ReadFileBytes(test_files::Write("long.bin", Bytes(17, 1)).c_str(), 16, &bytes, &why));
  EXPECT_EQ(why, "too large: over 16 bytes");
  EXPECT_TRUE(platform::ReadFileBytes(test_files::Write("fits.bin", Bytes(16, 1)).c_str(), 16, &bytes, &why));
  EXPECT_EQ(bytes, Bytes(16, 1));
}
