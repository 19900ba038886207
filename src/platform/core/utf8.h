// UTF-8 decoding for text drawing: one code point at a time, malformed bytes reported rather
// than guessed at, and cuts that never split a character.
#pragma once
#include <cstddef>
#include <string_view>

namespace platform {

// Stands for a malformed sequence; no character has this value.
constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;

struct DecodedChar {
  char32_t codePoint = kInvalidCodePoint;
  std::size_t length = 0;  // bytes taken; at least 1 unless the text was empty
  bool truncated = false;  // the text ended inside a well-formed beginning of a character
};

// Decodes the character at the start of `text`. A malformed sequence (stray continuation byte,
// overlong form, surrogate, value past U+10FFFF, or a sequence cut short) gives
// kInvalidCodePoint and takes its longest well-formed prefix, at least one byte, so decoding
// resumes at the next byte that can start a character.
DecodedChar DecodeUtf8(std::string_view text);

// Calls `visit(codePoint)` for each character of `text` in order, with kInvalidCodePoint for
// each malformed sequence.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit&& visit) {
  while (!text.empty()) {
    const DecodedChar decoded = DecodeUtf8(text);
    text.remove_prefix(decoded.length);
    visit(decoded.codePoint);
  }
}

// The length of `text` without the character that a cut at its end left incomplete, for text
// that was cut to a byte limit: a character is dropped whole rather than drawn half.
std::size_t Utf8CutLength(std::string_view text);

}  // namespace platform
