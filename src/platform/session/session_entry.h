// Decoding one answer entry of a session file into the previous answers, with every count
// and run checked against the bytes there are and the size of the answer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/session/delta_slots.h"

namespace platform {

// Reads the entry at `position` (its first byte, the call and index, included) and applies it
// to `slots`; advances `position`. Null on success, otherwise why the entry is malformed.
const char* ApplyAnswerEntry(const std::uint8_t* bytes, std::size_t end, std::size_t& position, DeltaSlots& slots,
                             Call& call, unsigned& index);

// Reads a variable-length unsigned number (7 bits a byte, low first, at most 5 bytes).
bool ReadVarint(const std::uint8_t* bytes, std::size_t end, std::size_t& position, std::uint32_t& value);

}  // namespace platform
