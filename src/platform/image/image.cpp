// Image files for textures: the format is recognised by its signature and handed to that
// format's own decoder; each refusal is logged with the file and the reason.
#include "platform/image/image.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "platform/fs/file_bytes.h"
#include "platform/image/dds.h"
#include "platform/image/image_decoders.h"
#include "platform/core/log.h"

namespace platform::gfx {
namespace {

// Passed to ReadFileBytes as the largest file it may read, so an oversized file is refused before
// any decoder runs.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

// A file shorter than the signature never matches, so the comparison never reads past the file's
// end.
bool StartsWith(FileBytes f, std::initializer_list<std::uint8_t> signature) {
  return f.size() >= signature.size() && std::equal(signature.begin(), signature.end(), f.begin());
}

// TGA has no signature: whatever no other format claims is read as TGA, whose header is checked
// as strictly as the others.
std::string DecodeByContent(FileBytes file, Image* image, std::string* note) {
  // DDS goes first because it fills image->levels itself, with every mip level the file holds;
  // each other decoder fills the single level created here.
  if (IsDds(file)) return DecodeDds(file, image, note);
  image->levels.emplace_back();
  ImageLevel* level = &image->levels[0];
  if (StartsWith(file, {0x89, 'P', 'N', 'G'})) return DecodePng(file, level);
  if (StartsWith(file, {0xFF, 0xD8, 0xFF})) return DecodeJpeg(file, level);
  if (StartsWith(file, {'B', 'M'})) return DecodeBmp(file, level);
  return DecodeTga(file, level);
}

// Each 8-bit channel is averaged on its own with rounding to nearest: channel values 1, 2, 2 and 2
// sum to 7, and (7 + 2) / 4 gives 2. A sum is at most 1020, so the result fits in 8 bits and never
// spills into the next channel.
std::uint32_t Average4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sum = ((a >> shift) & 255) + ((b >> shift) & 255) + ((c >> shift) & 255) + ((d >> shift) & 255);
    out |= ((sum + 2) / 4) << shift;
  }
  return out;
}

// Each new pixel averages a 2 × 2 source block, and at clamps coordinates to the last row or
// column. A 5 × 1 source gives a 2 × 1 level built from columns 0 to 3, with column 4 dropped and
// row 0 used twice. The source must be at least 1 × 1.
ImageLevel HalfLevel(const ImageLevel& src) {
  ImageLevel dst;
  dst.width = std::max<std::uint32_t>(1, src.width / 2);
  dst.height = std::max<std::uint32_t>(1, src.height / 2);
  dst.pixels.resize(std::size_t{dst.width} * dst.height);
  auto at = [&src](std::uint32_t x, std::uint32_t y) {
    return src.pixels[std::size_t{std::min(y, src.height - 1)} * src.width + std::min(x, src.width - 1)];
  };
  for (std::uint32_t y = 0; y < dst.height; ++y)
    for (std::uint32_t x = 0; x < dst.width; ++x)
      dst.pixels[std::size_t{y} * dst.width + x] =
          Average4(at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1));
  return dst;
}

}  // namespace

// Scales the masked field to 0..255 with rounding. The 5-bit mask 0x7C00 has a maximum of 31, so a
// field of 16 gives (16 × 255 + 15) / 31 = 132. A full 8-bit field is returned unchanged, and
// 64-bit arithmetic keeps a 32-bit field times 255 from overflowing.
std::uint32_t MaskedChannel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  const std::uint64_t shifted = (value & mask) >> std::countr_zero(mask);
  const std::uint64_t max = std::uint64_t{mask} >> std::countr_zero(mask);
  return static_cast<std::uint32_t>(max == 255 ? shifted : (shifted * 255 + max / 2) / max);
}

// A zero side is reported as corruption before the size limit is checked.
std::string SizeRefusal(std::uint64_t width, std::uint64_t height) {
  if (width == 0 || height == 0) return "corrupt image: " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width <= kMaxImageSide && height <= kMaxImageSide) return {};
  return "too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels (at most " +
         std::to_string(kMaxImageSide) + " on a side)";
}

void LogImageRefusal(const char* path, const std::string& why) { Log("image %s refused: %s", path, why.c_str()); }

// Does nothing when there are no levels. Otherwise it halves the last level until both sides are
// 1, so an 8 × 2 level gains 4 × 1, 2 × 1 and 1 × 1.
void CompleteMipChain(Image* image) {
  while (!image->levels.empty() && (image->levels.back().width > 1 || image->levels.back().height > 1))
    image->levels.push_back(HalfLevel(image->levels.back()));
}

// Decoding goes into a local image, and out receives it only on success, so out stays cleared on
// every failure path.
HRESULT LoadImageFile(const char* path, Image* out) {
  out->levels.clear();
  std::vector<std::uint8_t> bytes;
  std::string why;
  Image image;
  std::string note;
  // The decoder runs only when ReadFileBytes returns true; the check below then handles a reason
  // from either step.
  if (ReadFileBytes(path, kMaxFileBytes, &bytes, &why)) why = DecodeByContent(bytes, &image, &note);
  if (!why.empty()) {
    LogImageRefusal(path, why);
    return E_FAIL;
  }
  // A note, such as only the first face of a cube map being decoded, is logged but does not fail
  // the load.
  if (!note.empty()) Log("image %s: %s", path, note.c_str());
  // Non-DDS decoders yield one level, so this builds the whole chain; a DDS chain is continued
  // from its last stored level.
  CompleteMipChain(&image);
  *out = std::move(image);
  return S_OK;
}

}  // namespace platform::gfx
