// The frame copies. Words are moved with memcpy: rows need no alignment, and the compiler
// turns each into one plain load or store.
#include "video/frame_copy.h"

#include <cstring>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t LoadWord(const std::uint8_t* p) {
  std::uint32_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

void StoreWord(std::uint8_t* p, std::uint32_t word) { std::memcpy(p, &word, sizeof word); }

// Little-endian words: S0 = B0 G0 R0 B1, S1 = G1 R1 B2 G2, S2 = R2 B3 G3 R3.
void CopyRowX8R8G8B8(const std::uint8_t* source, std::int32_t width, std::uint8_t* dest) {
  for (std::int32_t group = 0; group < width / 4; ++group, source += 12, dest += 16) {
    const std::uint32_t s0 = LoadWord(source), s1 = LoadWord(source + 4), s2 = LoadWord(source + 8);
    StoreWord(dest, s0 | kOpaque);
    StoreWord(dest + 4, (s1 << 8) | kOpaque | (s0 >> 24));
    StoreWord(dest + 8, (s2 << 16) | kOpaque | (s1 >> 16));
    StoreWord(dest + 12, (s2 >> 8) | kOpaque);
  }
  for (std::int32_t x = 0; x < width % 4; ++x, source += 3, dest += 4) {
    StoreWord(dest, kOpaque | static_cast<std::uint32_t>(source[2]) << 16 | static_cast<std::uint32_t>(source[1]) << 8 |
                        source[0]);
  }
}

void CopyRowA1R5G5B5(const std::uint8_t* source, std::int32_t width, std::uint8_t* dest) {
  for (std::int32_t x = 0; x < width; ++x, source += 3, dest += 2) {
    const auto pixel = static_cast<std::uint16_t>(0x8000 | (source[2] >> 3) << 10 | (source[1] >> 3) << 5 | source[0] >> 3);
    std::memcpy(dest, &pixel, sizeof pixel);
  }
}

}  // namespace

void CopyFrameToX8R8G8B8(const std::uint8_t* source, std::int32_t width, std::int32_t height, std::int32_t sourcePitch,
                         std::uint8_t* dest, std::int32_t destPitch) {
  for (std::int32_t y = 0; y < height; ++y, source += sourcePitch, dest += destPitch) {
    CopyRowX8R8G8B8(source, width, dest);
  }
}

void CopyFrameToA1R5G5B5(const std::uint8_t* source, std::int32_t width, std::int32_t height, std::int32_t sourcePitch,
                         std::uint8_t* dest, std::int32_t destPitch) {
  for (std::int32_t y = 0; y < height; ++y, source += sourcePitch, dest += destPitch) {
    CopyRowA1R5G5B5(source, width, dest);
  }
}
