// UTF-8 decoding of well-formed and malformed text, and cuts at byte limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/utf8.h"

using platform::kInvalidCodePoint;
using platform::Utf8CutLength;

namespace {

// Gathers each code point ForEachCodePoint reports, in order, so each invalid marker shows as one
// X entry.
std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> codePoints;
  platform::ForEachCodePoint(text, [&](char32_t c) { codePoints.push_back(c); });
  return codePoints;
}

// A one-letter name keeps the rows with malformed bytes readable.
constexpr char32_t X = kInvalidCodePoint;

}  // namespace

// A byte that cannot start or continue a valid character gives one X each: the overlong
// "\xE0\x80\xAF" gives three. A sequence cut short gives a single X for all its bytes, and the
// ASCII byte after it still decodes.
TEST(Utf8, DecodesCharactersAndMarksEachMalformedSequence) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<char32_t> expected;
  } cases[] = {
      {"ASCII", "Az~\n", {'A', 'z', '~', '\n'}},
      {"Japanese", "終了しますか？", {0x7D42, 0x4E86, 0x3057, 0x307E, 0x3059, 0x304B, 0xFF1F}},
      {"two, three and four bytes", "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", {0xE9, 0x3042, 0x1F600}},
      {"stray continuation byte", "\x80" "a", {X, 'a'}},
      {"bytes that never start a character", "\xC0\xAF\xFF", {X, X, X}},
      {"overlong form", "\xE0\x80\xAF", {X, X, X}},
      {"surrogate", "\xED\xA0\x80", {X, X, X}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {X, X, X, X}},
      {"cut short before ASCII", "\xE3\x81" "A", {X, 'A'}},
      {"cut short at the end", "a\xE7\xB5", {'a', X}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.name;
}

// Only a lead byte whose missing continuation bytes could still follow is dropped with them:
// "a\xE7\xB5" keeps 1 byte. Bytes that can never complete a character, such as 0xFF or a stray
// 0x80, are kept, giving 2.
TEST(Utf8, CutLengthDropsOnlyACharacterLeftIncomplete) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t expected;
  } cases[] = {
      {"whole characters", "a終", 4},
      {"one byte of three", "a\xE7", 1},
      {"two bytes of three", "a\xE7\xB5", 1},
      {"three bytes of four", "\xF0\x9F\x98", 0},
      {"malformed end is kept to draw as '?'", "a\xFF", 2},
      {"stray continuation byte is kept", "a\x80", 2},
      {"empty", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8CutLength(c.text), c.expected) << c.name;
}
