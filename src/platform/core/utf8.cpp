// The well-formed byte sequences of UTF-8: the lead byte fixes the length and the range of the
// second byte (which excludes overlong forms, surrogates and values past U+10FFFF); every
// further byte is a plain continuation byte.
#include "platform/core/utf8.h"

#include <cstdint>

namespace platform {
namespace {

struct LeadRule {
  std::size_t length = 0;  // 0: the byte cannot start a character
  std::uint8_t secondLow = 0x80, secondHigh = 0xBF;
  char32_t bits = 0;  // the payload bits of the lead byte
};

LeadRule RuleFor(std::uint8_t lead) {
  if (lead < 0x80) return {1, 0, 0, lead};
  if (lead < 0xC2) return {};
  if (lead < 0xE0) return {2, 0x80, 0xBF, lead & 0x1Fu};
  if (lead == 0xE0) return {3, 0xA0, 0xBF, 0};
  if (lead == 0xED) return {3, 0x80, 0x9F, 0xD};
  if (lead < 0xF0) return {3, 0x80, 0xBF, lead & 0x0Fu};
  if (lead == 0xF0) return {4, 0x90, 0xBF, 0};
  if (lead < 0xF4) return {4, 0x80, 0xBF, lead & 0x07u};
  if (lead == 0xF4) return {4, 0x80, 0x8F, 4};
  return {};
}

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

DecodedChar DecodeUtf8(std::string_view text) {
  if (text.empty()) return {};
  const LeadRule rule = RuleFor(static_cast<std::uint8_t>(text[0]));
  if (rule.length == 0) return {kInvalidCodePoint, 1};
  char32_t codePoint = rule.bits;
  for (std::size_t i = 1; i < rule.length; ++i) {
    if (i >= text.size()) return {kInvalidCodePoint, i, true};
    const auto byte = static_cast<std::uint8_t>(text[i]);
    const bool fits = i == 1 ? byte >= rule.secondLow && byte <= rule.secondHigh : IsContinuation(byte);
    if (!fits) return {kInvalidCodePoint, i};
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
  }
  return {codePoint, rule.length};
}

std::size_t Utf8CutLength(std::string_view text) {
  // The last character starts at most three bytes before the end.
  std::size_t start = text.size();
  for (int back = 0; back < 4 && start > 0; ++back) {
    if (!IsContinuation(static_cast<std::uint8_t>(text[--start]))) break;
  }
  return DecodeUtf8(text.substr(start)).truncated ? start : text.size();
}

}  // namespace platform
