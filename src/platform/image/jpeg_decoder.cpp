// JPEG decoding through libjpeg: grey, YCbCr and RGB straight to 0xAARRGGBB, CMYK and YCCK
// through CMYK with the Adobe inversion. The declared size is checked before any row is decoded.
// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <bit>
#include <csetjmp>
#include <cstring>

#include "platform/image/image_decoders.h"

namespace platform::gfx {
namespace {

// Every 8 × 8 block of every component takes at least one bit of Huffman-coded data (a
// sequential scan at least two: its DC difference and its end of block; a progressive file's DC
// scans one), so a file cannot hold more blocks than it has bits. Arithmetic coding, which could,
// is refused.
constexpr std::uint64_t kMaxBlocksPerByte = 8;
// Progressive files use about ten scans; thousands of tiny scans would each re-read every block.
constexpr int kMaxScans = 100;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool allRowsRead;
};

struct Decoder {
  jpeg_decompress_struct info;
  ErrorManager error;
  jpeg_progress_mgr progress;
};

ErrorManager* ErrorsOf(j_common_ptr common) { return reinterpret_cast<ErrorManager*>(common->err); }

[[noreturn]] void OnError(j_common_ptr common) {
  common->err->format_message(common, ErrorsOf(common)->message);
  std::longjmp(ErrorsOf(common)->jump, 1);
}

// Warnings are damage the decoder gets past (stray bytes between segments among them) and are
// accepted, except data running out before the last row: a truncated file is refused.
void OnMessage(j_common_ptr common, int level) {
  if (level < 0 && common->err->msg_code == JWRN_JPEG_EOF && !ErrorsOf(common)->allRowsRead) OnError(common);
}

void OnProgress(j_common_ptr common) {
  if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number <= kMaxScans) return;
  std::strcpy(ErrorsOf(common)->message, "too many progressive scans");
  std::longjmp(ErrorsOf(common)->jump, 1);
}

// libjpeg reports errors by jumping back into these two frames, so no C++ object lives in them.
bool ReadHeader(Decoder* d, FileBytes file) {
  if (setjmp(d->error.jump)) return false;
  jpeg_create_decompress(&d->info);
  d->progress.progress_monitor = OnProgress;
  d->info.progress = &d->progress;
  jpeg_mem_src(&d->info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&d->info, TRUE);
  const bool cmyk = d->info.jpeg_color_space == JCS_CMYK || d->info.jpeg_color_space == JCS_YCCK;
  d->info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  return true;
}

bool ReadRows(Decoder* d, std::uint8_t* pixels) {
  if (setjmp(d->error.jump)) return false;
  jpeg_start_decompress(&d->info);
  const std::size_t rowBytes = std::size_t{d->info.output_width} * 4;
  while (d->info.output_scanline < d->info.output_height) {
    JSAMPROW row = pixels + d->info.output_scanline * rowBytes;
    jpeg_read_scanlines(&d->info, &row, 1);
  }
  d->error.allRowsRead = true;
  return true;
}

// Adobe's CMYK files store every ink inverted (255 = no ink); others store ink directly.
void CmykToArgb(bool inverted, std::vector<std::uint32_t>* pixels) {
  for (std::uint32_t& pixel : *pixels) {
    std::uint8_t cmyk[4];
    std::memcpy(cmyk, &pixel, 4);
    if (!inverted)
      for (std::uint8_t& ink : cmyk) ink = static_cast<std::uint8_t>(255 - ink);
    const auto mix = [&](std::uint32_t ink) { return (ink * cmyk[3] + 127) / 255; };
    pixel = PackArgb(255, mix(cmyk[0]), mix(cmyk[1]), mix(cmyk[2]));
  }
}

std::string Refusal(const Decoder& d) { return std::string("corrupt JPEG: ") + d.error.message; }

// The blocks of every component, as the frame header sizes and samples them.
std::uint64_t BlockCount(const jpeg_decompress_struct& info) {
  std::uint64_t blocks = 0;
  for (int i = 0; i < info.num_components; ++i)
    blocks += std::uint64_t{info.comp_info[i].width_in_blocks} * info.comp_info[i].height_in_blocks;
  return blocks;
}

std::string DecodeWith(Decoder& d, FileBytes file, ImageLevel* out) {
  if (!ReadHeader(&d, file)) return Refusal(d);
  if (d.info.arith_code) return "unsupported JPEG kind: arithmetic coding";
  const std::uint32_t width = d.info.image_width, height = d.info.image_height;
  if (std::string why = SizeRefusal(width, height); !why.empty()) return why;
  if (const std::uint64_t blocks = BlockCount(d.info); blocks > file.size() * kMaxBlocksPerByte)
    return "truncated JPEG: declares " + std::to_string(width) + " x " + std::to_string(height) + " pixels (" +
           std::to_string(blocks) + " blocks) in " + std::to_string(file.size()) + " bytes";
  std::vector<std::uint32_t> pixels(std::size_t{width} * height);
  if (!ReadRows(&d, reinterpret_cast<std::uint8_t*>(pixels.data()))) return Refusal(d);
  if (d.info.out_color_space == JCS_CMYK) CmykToArgb(d.info.saw_Adobe_marker, &pixels);
  *out = {width, height, std::move(pixels)};
  return {};
}

}  // namespace

std::string DecodeJpeg(FileBytes file, ImageLevel* out) {
  static_assert(std::endian::native == std::endian::little, "BGRA bytes are read as 0xAARRGGBB words");
  if (file.size() < 3 || file[0] != 0xFF || file[1] != 0xD8 || file[2] != 0xFF) return "not a JPEG file";
  Decoder d{};
  jpeg_std_error(&d.error.base);
  d.error.base.error_exit = OnError;
  d.error.base.emit_message = OnMessage;
  d.info.err = &d.error.base;
  std::string why = DecodeWith(d, file, out);
  jpeg_destroy_decompress(&d.info);
  return why;
}

}  // namespace platform::gfx
