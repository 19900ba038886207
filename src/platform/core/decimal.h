// Decimal floating-point numbers read the same on every platform. Some standard libraries have no
// floating-point std::from_chars (libc++ 13, the browser build's), so the engine reads them here:
// the text std::from_chars accepts, converted correctly rounded by the C library.
#pragma once
#include <charconv>

namespace platform {

// As std::from_chars with the general format: an optional '-', digits with an optional point
// (at least one digit), an optional exponent, or "inf", "infinity" and "nan" in any case. No
// '+', no white space, no hexadecimal. A value beyond the type's range, or too small for anything
// but zero to be left of it, is result_out_of_range and leaves `value` as it was.
std::from_chars_result ParseDecimal(const char* first, const char* last, double& value);
std::from_chars_result ParseDecimal(const char* first, const char* last, float& value);

}  // namespace platform
