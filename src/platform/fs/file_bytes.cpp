// Whole-file reads with a size limit checked before the buffer is allocated.
#include "platform/fs/file_bytes.h"

#include <memory>

#include "platform/fs/path.h"

namespace platform {
namespace {

// Reads a whole file, or its remainder from the current position, into memory after checking its
// size against a limit. ReadFileBytes opens the file and hands it to ReadRestOfFile.
// ReadRestOfFile measures the bytes left by seeking to the end and back, and rejects empty or
// oversized input before resizing the buffer. Each failure is reported through Fail, which fills
// `why` only when given.
bool Fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

}  // namespace

bool ReadRestOfFile(std::FILE* file, std::size_t maxBytes, std::vector<std::uint8_t>* bytes, std::string* why) {
  const long start = std::ftell(file);
  if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return Fail(why, "cannot be measured");
  const long end = std::ftell(file);
  if (end < start || std::fseek(file, start, SEEK_SET) != 0) return Fail(why, "cannot be measured");
  const auto size = static_cast<unsigned long>(end - start);
  if (size == 0) return Fail(why, "empty");
  if (size > maxBytes) return Fail(why, "too large: over " + std::to_string(maxBytes) + " bytes");
  bytes->resize(size);
  if (std::fread(bytes->data(), 1, size, file) != size) return Fail(why, "read error");
  return true;
}

bool ReadFileBytes(const char* path, std::size_t maxBytes, std::vector<std::uint8_t>* bytes, std::string* why) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFile(path, "rb", why), std::fclose);
  return file && ReadRestOfFile(file.get(), maxBytes, bytes, why);
}

}  // namespace platform
