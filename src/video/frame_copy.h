// Copies of a decoded frame (24-bit rows, blue-green-red byte order) into a locked texture
// level, in the two texture formats videos are played into. Rows keep their order.
#pragma once
#include <cstdint>

// X8R8G8B8: groups of four pixels are read as three 32-bit words and written as four; the
// width's remainder pixel by pixel. Alpha is 0xFF.
void CopyFrameToX8R8G8B8(const std::uint8_t* source, std::int32_t width, std::int32_t height, std::int32_t sourcePitch,
                         std::uint8_t* dest, std::int32_t destPitch);

// A1R5G5B5: the top 5 bits of each channel, alpha bit set.
void CopyFrameToA1R5G5B5(const std::uint8_t* source, std::int32_t width, std::int32_t height, std::int32_t sourcePitch,
                         std::uint8_t* dest, std::int32_t destPitch);
