// Whole-file reads for asset decoders that work on memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Reads the file (through ResolvePath) into bytes. False when it cannot be opened, is not a
// regular file (pipes and devices are refused without blocking), cannot be read, is empty, or
// is longer than maxBytes; why (when given) then receives the reason.
bool ReadFileBytes(const char* path, std::size_t maxBytes, std::vector<std::uint8_t>* bytes,
                   std::string* why = nullptr);

// The same for a file already open, from its current position to its end.
bool ReadRestOfFile(std::FILE* file, std::size_t maxBytes, std::vector<std::uint8_t>* bytes, std::string* why);

}  // namespace platform
