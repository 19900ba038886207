// The MSZIP body of a compressed .x file ("tzip", "bzip") inflated back to its text or binary form.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gfx {

// The most a compressed file may inflate to.
constexpr std::size_t kMaxInflatedXBytes = std::size_t{64} << 20;

// data is everything after the 16-byte header: the inflated size as a 32-bit number, then blocks
// of (16-bit inflated size, 16-bit stored size counting the "CK" that follows, "CK", raw deflate
// data); each block may refer back to the data of the ones before it. Throws XFormatError naming
// the block's byte offset in the file.
std::vector<std::uint8_t> InflateMsZip(const std::uint8_t* data, std::size_t size);

}  // namespace platform::gfx
