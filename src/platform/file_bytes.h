// Whole-file reads for asset decoders that work on memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Reads the file (through ResolvePath) into bytes. False when it cannot be opened or read, is
// empty, or is longer than maxBytes.
bool ReadFileBytes(const char* path, std::size_t maxBytes, std::vector<std::uint8_t>* bytes);

}  // namespace platform
