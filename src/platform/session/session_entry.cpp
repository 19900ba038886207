// Answer entries: a call-and-index byte, the number of changed runs, then each run as the
// distance from the previous run's end, its length and its bytes.
#include "platform/session/session_entry.h"

#include <cstring>

namespace platform {

// Reads at most five bytes (shifts 0 to 28); a fifth byte that still has its continuation bit
// fails. The bytes 0x96 0x01 give 0x16 + (1 << 7) = 150.
bool ReadVarint(const std::uint8_t* bytes, std::size_t end, std::size_t& position, std::uint32_t& value) {
  value = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (position >= end) return false;
    const std::uint8_t byte = bytes[position++];
    value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return true;
  }
  return false;
}

const char* ApplyAnswerEntry(const std::uint8_t* bytes, std::size_t end, std::size_t& position, DeltaSlots& slots,
                             Call& call, unsigned& index) {
  if (position >= end) return "entry cut short";
  const std::uint8_t head = bytes[position++];
  // Undoes the recorder's head byte, call * kCallIndices + index.
  const std::size_t c = head / kCallIndices;
  index = head % kCallIndices;
  if (c >= kCallCount || index >= kCallIndexLimits[c]) return "unknown entry";
  call = static_cast<Call>(c);
  // One extra byte for the success flag stored before the answer's bytes.
  const std::size_t size = 1 + kAnswerSizes[c];
  std::uint8_t* answer = slots.Of(call, index);
  std::uint32_t runs = 0;
  // Capping the run count at the answer's size also bounds the loop for hostile counts.
  if (!ReadVarint(bytes, end, position, runs) || runs > size) return "bad run count";
  std::size_t offset = 0;
  for (std::uint32_t r = 0; r < runs; ++r) {
    std::uint32_t skip = 0;
    std::uint32_t length = 0;
    if (!ReadVarint(bytes, end, position, skip) || !ReadVarint(bytes, end, position, length)) return "bad run";
    // Both bounds are checked by subtraction, so huge varints cannot overflow offset. skip counts
    // from the end of the previous run.
    if (skip > size - offset || length > size - offset - skip) return "run outside the answer";
    if (length > end - position) return "entry cut short";
    offset += skip;
    // Bytes outside every run keep their previous values; that is what makes the coding a delta.
    std::memcpy(answer + offset, bytes + position, length);
    offset += length;
    position += length;
  }
  return nullptr;
}

}  // namespace platform
