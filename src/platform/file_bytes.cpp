// Whole-file reads with a size limit checked before the buffer is allocated.
#include "platform/file_bytes.h"

#include <cstdio>
#include <memory>

#include "platform/path.h"

namespace platform {

bool ReadFileBytes(const char* path, std::size_t maxBytes, std::vector<std::uint8_t>* bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFile(path, "rb"), std::fclose);
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file.get());
  if (size <= 0 || static_cast<unsigned long>(size) > maxBytes || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
  bytes->resize(static_cast<std::size_t>(size));
  return std::fread(bytes->data(), 1, bytes->size(), file.get()) == bytes->size();
}

}  // namespace platform
