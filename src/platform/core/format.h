// printf-style formatting into a fixed buffer, for the variadic reporting functions: each takes
// its own arguments and hands them on here as a va_list.
#pragma once
#include <cstdarg>
#include <cstddef>

namespace platform {

// What a formatting left in its buffer, which always ends in a terminator.
struct Formatted {
  bool failed = false;     // the format itself failed: the buffer is empty
  bool cut = false;        // the text was longer than the buffer and ends early
  std::size_t length = 0;  // the length of the text in the buffer
};

[[gnu::format(printf, 3, 0)]] Formatted FormatInto(char* buffer, std::size_t size, const char* format,
                                                    std::va_list args);

template <std::size_t N>
[[gnu::format(printf, 2, 0)]] Formatted FormatInto(char (&buffer)[N], const char* format, std::va_list args) {
  return FormatInto(buffer, N, format, args);
}

}  // namespace platform
