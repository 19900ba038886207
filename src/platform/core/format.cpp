// The one call to vsnprintf behind every fixed-buffer formatting.
#include "platform/core/format.h"

#include <cstdio>

namespace platform {

Formatted FormatInto(char* buffer, std::size_t size, const char* format, std::va_list args) {
  const int formatted = std::vsnprintf(buffer, size, format, args);
  if (formatted < 0) {
    buffer[0] = '\0';
    return {true, false, 0};
  }
  const bool cut = static_cast<std::size_t>(formatted) >= size;
  return {false, cut, cut ? size - 1 : static_cast<std::size_t>(formatted)};
}

}  // namespace platform
