// The accepted text is found first, so that the C library's conversion, which also takes white
// space, signs and hexadecimal, only ever sees what std::from_chars would have read.
#include "platform/core/decimal.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of `word` at `p` in any case, or 0 when it is not there.
std::size_t WordAt(const char* p, const char* last, std::string_view word) {
  if (static_cast<std::size_t>(last - p) < word.size()) return 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if ((p[i] | 0x20) != word[i]) return 0;
  }
  return word.size();
}

const char* Digits(const char* p, const char* last) {
  while (p != last && IsDigit(*p)) ++p;
  return p;
}

// The end of the number starting at `first`, or `first` when there is none.
const char* NumberEnd(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (const std::size_t n = WordAt(p, last, "infinity")) return p + n;
  if (const std::size_t n = WordAt(p, last, "inf")) return p + n;
  if (const std::size_t n = WordAt(p, last, "nan")) return p + n;
  const char* digits = p;
  p = Digits(p, last);
  bool any = p != digits;
  if (p != last && *p == '.') {
    const char* fraction = p + 1;
    p = Digits(fraction, last);
    any = any || p != fraction;
  }
  if (!any) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* exponent = p + 1;
    if (exponent != last && (*exponent == '-' || *exponent == '+')) ++exponent;
    const char* end = Digits(exponent, last);
    if (end != exponent) p = end;
  }
  return p;
}

template <typename Number, typename Convert>
std::from_chars_result Parse(const char* first, const char* last, Number& value, Convert convert) {
  const char* end = NumberEnd(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  // The sign is applied here: some C libraries (the browser build's) read "-nan" as a NaN
  // without it. Negation is exact, so every other number reads as it would with the sign.
  const bool negative = *first == '-';
  const std::string text(first + negative, end);
  errno = 0;
  const Number parsed = convert(text.c_str(), nullptr);
  // Beyond the type's range, or so small that nothing but zero is left of it.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
  value = negative ? -parsed : parsed;
  return {end, std::errc()};
}

}  // namespace

std::from_chars_result ParseDecimal(const char* first, const char* last, double& value) {
  return Parse(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
}

std::from_chars_result ParseDecimal(const char* first, const char* last, float& value) {
  return Parse(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
}

}  // namespace platform
