// Text .x tokens: names, numbers, quoted strings, <UUID>s and punctuation, with '//' and '#'
// comments skipped and lines counted for messages.
#include "platform/xfile/x_text_tokens.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>

#include "platform/core/decimal.h"

namespace platform::gfx {
namespace {

// Exporters write names in their own code page, so bytes past ASCII count as letters.
bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || std::isdigit(c) || c == '-' || c == '.'; }
bool IsNumberChar(unsigned char c) { return std::isdigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

void XTextTokens::Fail(std::size_t line, const std::string& what) const {
  throw XFormatError(DescribePosition(XPositionUnit::kLine, line) + ": " + what);
}

void XTextTokens::SkipSpaceAndComments() {
  while (p_ != end_) {
    const unsigned char c = *p_;
    const bool comment = c == '#' || (c == '/' && end_ - p_ > 1 && p_[1] == '/');
    if (comment) {
      while (p_ != end_ && *p_ != '\n') ++p_;
    } else if (std::isspace(c)) {
      line_ += c == '\n';
      ++p_;
    } else {
      return;
    }
  }
}

XToken XTextTokens::Next() {
  SkipSpaceAndComments();
  XToken token;
  token.position = line_;
  if (p_ == end_) return token;
  const unsigned char c = *p_;
  if (c == '"') return String(std::move(token));
  if (c == '<') return Guid(std::move(token));
  if (IsNameStart(c)) return Name(std::move(token));
  if (IsNumberChar(c)) return Number(std::move(token));
  ++p_;
  switch (c) {
    case '{': token.kind = XTokenKind::kOpenBrace; return token;
    case '}': token.kind = XTokenKind::kCloseBrace; return token;
    case ';':
    case ',': token.kind = XTokenKind::kSeparator; return token;
    case '[':
    case ']':
    case '(':
    case ')': token.kind = XTokenKind::kOther; return token;
  }
  char shown[8];
  std::snprintf(shown, sizeof shown, "0x%02X", c);
  Fail(line_, std::string("unexpected character ") + shown);
}

XToken XTextTokens::Name(XToken token) {
  const std::uint8_t* start = p_;
  while (p_ != end_ && IsNameChar(*p_)) ++p_;
  token.text.assign(start, p_);
  token.kind = SameXName(token.text, "template") ? XTokenKind::kTemplate : XTokenKind::kName;
  return token;
}

// A run of number characters must be one number; a run of dots alone is the "[...]" of an open
// template.
XToken XTextTokens::Number(XToken token) {
  const std::uint8_t* start = p_;
  while (p_ != end_ && IsNumberChar(*p_)) ++p_;
  const std::string run(start, p_);
  if (run.find_first_not_of('.') == std::string::npos) {
    token.kind = XTokenKind::kOther;
    return token;
  }
  const char* first = run.c_str() + (run[0] == '+' ? 1 : 0);
  const char* last = run.c_str() + run.size();
  const auto [end, error] = ParseDecimal(first, last, token.number);
  if (error != std::errc() || end != last) Fail(token.position, "malformed number '" + run + "'");
  token.kind = XTokenKind::kNumber;
  return token;
}

// Strings keep their bytes; a backslash escapes the next backslash or quote, so "a\\b" is a\b.
XToken XTextTokens::String(XToken token) {
  ++p_;
  while (p_ != end_ && *p_ != '"') {
    if (*p_ == '\\' && end_ - p_ > 1 && (p_[1] == '\\' || p_[1] == '"')) ++p_;
    line_ += *p_ == '\n';
    token.text.push_back(static_cast<char>(*p_++));
  }
  if (p_ == end_) Fail(token.position, "string not closed before the end of the file");
  ++p_;
  token.kind = XTokenKind::kString;
  return token;
}

XToken XTextTokens::Guid(XToken token) {
  ++p_;
  while (p_ != end_ && (std::isxdigit(*p_) || *p_ == '-')) token.text.push_back(static_cast<char>(std::tolower(*p_++)));
  if (p_ == end_ || *p_ != '>') Fail(line_, "malformed <UUID>");
  ++p_;
  token.kind = XTokenKind::kGuid;
  return token;
}

}  // namespace platform::gfx
