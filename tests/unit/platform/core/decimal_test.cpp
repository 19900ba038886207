// Decimal numbers as the readers take them: what is read, where reading stops, the error and the
// exact value, for double and float; where the standard library has a floating-point
// std::from_chars, ParseDecimal must agree with it.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "platform/core/decimal.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// What the value holds before a read: a failed read must leave it there.
constexpr double kUntouched = 7.0;

struct Outcome {
  int consumed;  // characters read
  std::errc ec;
  double value;  // converted to the type read; kUntouched after a failure
};

constexpr Outcome Read(int consumed, double value) { return {consumed, std::errc(), value}; }
constexpr Outcome Invalid() { return {0, std::errc::invalid_argument, kUntouched}; }
constexpr Outcome OutOfRange(int consumed) { return {consumed, std::errc::result_out_of_range, kUntouched}; }

struct DecimalCase {
  std::string text;
  Outcome asDouble;
  Outcome asFloat;
  // False where the engine departs from std::from_chars on purpose (see below).
  bool likeFromChars = true;
};

DecimalCase Both(std::string text, Outcome outcome) { return {std::move(text), outcome, outcome}; }

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

const DecimalCase kCases[] = {
    Both("1.5", Read(3, 1.5)),
    Both("-0.25e3", Read(7, -250)),
    Both("1E2", Read(3, 100)),
    Both("1e-2", Read(4, 0.01)),
    Both("0.1", Read(3, 0.1)),
    Both("00012", Read(5, 12)),
    Both("-0", Read(2, -0.0)),
    // An exponent without digits is not part of the number.
    Both("1e", Read(1, 1)),
    Both("1e+", Read(1, 1)),
    Both("1e-x", Read(1, 1)),
    Both(".5", Read(2, 0.5)),
    Both("5.", Read(2, 5)),
    Both("1.e5", Read(4, 1e5)),
    Both(".", Invalid()),
    Both("-", Invalid()),
    Both("-.", Invalid()),
    Both("-e5", Invalid()),
    Both("", Invalid()),
    // No sign but '-', no leading white space, no hexadecimal.
    Both("+1", Invalid()),
    Both(" 1", Invalid()),
    Both("0x10", Read(1, 0)),
    Both("1.5abc", Read(3, 1.5)),
    Both("inf", Read(3, kInf)),
    Both("-Infinity", Read(9, -kInf)),
    Both("INFINITY", Read(8, kInf)),
    Both("infinit", Read(3, kInf)),
    Both("nan", Read(3, kNan)),
    Both("NaN", Read(3, kNan)),
    Both("-nan", Read(4, -kNan)),
    // Too large: an error, and the value stays as it was.
    Both("1e400", OutOfRange(5)),
    Both("-1e400", OutOfRange(6)),
    {"1e39", Read(4, 1e39), OutOfRange(4)},
    {"3.4028235e38", Read(12, 3.4028235e38), Read(12, std::numeric_limits<float>::max())},
    {"3.4028236e38", Read(12, 3.4028236e38), OutOfRange(12)},
    // Long digit strings are read whole and rounded once.
    Both(std::string("1") + Repeat("0", 500) + "e-500", Read(506, 1)),
    Both("0." + Repeat("0", 500) + "15e501", Read(508, 1.5)),
    {Repeat("9", 200), Read(200, 1e200), OutOfRange(200)},
    Both(Repeat("1", 400), OutOfRange(400)),
    Both("1.0000000000000001", Read(18, 1)),
    // Too small for the type: an error, as too large is, unless something but zero is left.
    Both("1e-400", OutOfRange(6)),
    Both("-1e-400", OutOfRange(7)),
    {"1e-50", Read(5, 1e-50), OutOfRange(5)},
    Both("0." + Repeat("0", 400) + "1", OutOfRange(403)),
    // "nan(...)" reads as "nan": no file format the engine reads writes NaN payloads.
    {"nan(123)", Read(3, kNan), Read(3, kNan), false},
};

template <typename Number>
std::uint64_t Bits(Number value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

template <typename Number>
void ExpectOutcome(const char* name, const std::string& text, std::from_chars_result result, Number value,
                   const Outcome& expected) {
  SCOPED_TRACE(name);
  EXPECT_EQ(result.ptr - text.data(), expected.consumed);
  EXPECT_EQ(result.ec, expected.ec);
  EXPECT_EQ(Bits(value), Bits(static_cast<Number>(expected.value))) << value << " for " << expected.value;
}

template <typename Number>
void ExpectRead(const DecimalCase& c, const Outcome& expected) {
  const char* first = c.text.data();
  const char* last = first + c.text.size();
  auto value = static_cast<Number>(kUntouched);
  const std::from_chars_result result = platform::ParseDecimal(first, last, value);
  ExpectOutcome("ParseDecimal", c.text, result, value, expected);
#if __cpp_lib_to_chars >= 201611L
  if (!c.likeFromChars) return;
  auto standard = static_cast<Number>(kUntouched);
  const std::from_chars_result standardResult = std::from_chars(first, last, standard);
  ExpectOutcome("std::from_chars", c.text, standardResult, standard, expected);
#endif
}

TEST(ParseDecimal, ReadsAsTheTableSays) {
  for (const DecimalCase& c : kCases) {
    SCOPED_TRACE(c.text.size() > 40 ? c.text.substr(0, 40) + "..." : c.text);
    {
      SCOPED_TRACE("double");
      ExpectRead<double>(c, c.asDouble);
    }
    {
      SCOPED_TRACE("float");
      ExpectRead<float>(c, c.asFloat);
    }
  }
}

// The end given is where reading stops, whatever follows in memory.
TEST(ParseDecimal, StopsAtTheEndGiven) {
  const std::string text = "12.5e3";
  for (std::size_t length = 0; length <= text.size(); ++length) {
    SCOPED_TRACE(length);
    const std::string cut = text.substr(0, length);
    double fromCut = kUntouched, fromWhole = kUntouched;
    const auto cutResult = platform::ParseDecimal(cut.data(), cut.data() + cut.size(), fromCut);
    const auto wholeResult = platform::ParseDecimal(text.data(), text.data() + length, fromWhole);
    EXPECT_EQ(wholeResult.ptr - text.data(), cutResult.ptr - cut.data());
    EXPECT_EQ(wholeResult.ec, cutResult.ec);
    EXPECT_EQ(Bits(fromWhole), Bits(fromCut));
  }
}

}  // namespace
