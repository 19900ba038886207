// Binary .x tokens: little-endian 16-bit codes, each followed by its fixed or counted payload;
// every length is checked against the bytes that remain before it is trusted.
#include "platform/xfile/x_binary_tokens.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace platform::gfx {
namespace {

// Codes not listed here are accepted only inside the punctuation and keyword ranges that Next
// checks; any other code is an error.
enum Code : std::uint16_t {
  kName = 1,
  kString = 2,
  kInteger = 3,
  kGuid = 5,
  kIntegerList = 6,
  kFloatList = 7,
  kOpenBrace = 10,
  kCloseBrace = 11,
  kFirstPunctuation = 12,  // ( ) [ ] < > .
  kComma = 19,
  kSemicolon = 20,
  kTemplate = 31,
  kFirstKeyword = 40,  // WORD, DWORD, FLOAT, ... ARRAY: template member types
  kLastKeyword = 52,
};

// Builds the value from the last byte down, so the bytes 0x34 0x12 give 0x1234; bytes must be at
// most 4.
std::uint32_t LittleEndian(const std::uint8_t* p, std::size_t bytes) {
  std::uint32_t v = 0;
  for (std::size_t i = bytes; i-- > 0;) v = v << 8 | p[i];
  return v;
}

// The UUID in its usual text form, so binary and text references compare alike.
std::string GuidText(const std::uint8_t* p) {
  // The format below produces 36 characters, which fits with its terminator.
  char text[40];
  // The first three fields are little-endian numbers; the last eight bytes print in stored order.
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                static_cast<unsigned>(LittleEndian(p, 4)), static_cast<unsigned>(LittleEndian(p + 4, 2)),
                static_cast<unsigned>(LittleEndian(p + 6, 2)), p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15]);
  return text;
}

}  // namespace

void XBinaryTokens::Fail(std::size_t offset, const std::string& what) const {
  throw XFormatError(DescribePosition(unit_, offset) + ": " + what);
}

void XBinaryTokens::Need(std::size_t bytes, const char* what) const {
  // Compares the bytes that remain instead of moving the pointer first, so a huge length fails
  // here rather than pointing past end_.
  if (static_cast<std::size_t>(end_ - p_) < bytes) Fail(Offset(), std::string("data ends inside ") + what);
}

std::uint32_t XBinaryTokens::U32(const char* what) {
  Need(4, what);
  const std::uint32_t v = LittleEndian(p_, 4);
  p_ += 4;
  return v;
}

std::string XBinaryTokens::Bytes(std::uint32_t length, const char* what) {
  Need(length, what);
  std::string text(p_, p_ + length);
  p_ += length;
  return text;
}

void XBinaryTokens::StartList(std::uint16_t code) {
  // U32 has already moved past the count, so the list is reported at its 2-byte code.
  const std::size_t at = Offset() - 2;
  const std::uint32_t count = U32("a list's count");
  const std::size_t elementBytes = code == kIntegerList ? 4 : floatBytes_;
  // Dividing the remaining bytes avoids overflowing count * size: 3 floats of 4 bytes with 11
  // bytes left gives 11 / 4 = 2, below 3, so it fails.
  if (count > static_cast<std::size_t>(end_ - p_) / elementBytes) {
    Fail(at, "a list of " + std::to_string(count) + " numbers runs past the end of the data");
  }
  // While listLeft_ is above zero, Next returns elements and reads no new code.
  listLeft_ = count;
  listElementBytes_ = elementBytes;
  listOfFloats_ = code == kFloatList;
}

XToken XBinaryTokens::ListElement() {
  XToken token;
  token.kind = XTokenKind::kNumber;
  token.position = Offset();
  if (!listOfFloats_) {
    token.number = LittleEndian(p_, 4);
  } else if (listElementBytes_ == 4) {
    float f;
    std::memcpy(&f, p_, 4);
    token.number = f;
  } else {
    // A 64-bit float is copied bit for bit into the double.
    std::memcpy(&token.number, p_, 8);
  }
  p_ += listElementBytes_;
  --listLeft_;
  return token;
}

XToken XBinaryTokens::Next() {
  for (;;) {
    if (listLeft_ > 0) return ListElement();
    XToken token;
    token.position = Offset();
    // At the end of the data the token carries only its position.
    if (p_ == end_) return token;
    Need(2, "a token code");
    const auto code = static_cast<std::uint16_t>(LittleEndian(p_, 2));
    p_ += 2;
    switch (code) {
      case kName:
        token.kind = XTokenKind::kName;
        token.text = Bytes(U32("a name's length"), "a name");
        return token;
      case kString:
        token.kind = XTokenKind::kString;
        token.text = Bytes(U32("a string's length"), "a string");
        return token;
      case kInteger:
        token.kind = XTokenKind::kNumber;
        token.number = U32("an integer");
        return token;
      case kGuid:
        Need(16, "a UUID");
        token.kind = XTokenKind::kGuid;
        token.text = GuidText(p_);
        p_ += 16;
        return token;
      case kIntegerList:
      // A list yields no token of its own: continuing returns its first element, or for an empty
      // list the token after it.
      case kFloatList: StartList(code); continue;
      case kOpenBrace: token.kind = XTokenKind::kOpenBrace; return token;
      case kCloseBrace: token.kind = XTokenKind::kCloseBrace; return token;
      case kComma:
      case kSemicolon: token.kind = XTokenKind::kSeparator; return token;
      case kTemplate: token.kind = XTokenKind::kTemplate; return token;
    }
    // Codes 12 to 18 are punctuation and 40 to 52 are keywords; both come out as kOther with no
    // payload.
    const bool punctuation = code >= kFirstPunctuation && code < kComma;
    const bool keyword = code >= kFirstKeyword && code <= kLastKeyword;
    if (!punctuation && !keyword) Fail(token.position, "unknown token code " + std::to_string(code));
    token.kind = XTokenKind::kOther;
    return token;
  }
}

}  // namespace platform::gfx
