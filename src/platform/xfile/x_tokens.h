// The tokens both .x encodings (text and binary) are read as, and the error every stage of the
// .x reader throws to refuse a file: its message says what is wrong and where.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::gfx {

class XFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every .x file opens with a 16-byte header: magic, version, format and float size.
inline constexpr std::size_t kXHeaderBytes = 16;

// Text files are located by line; binary ones by byte offset in the file, or in the inflated
// data when the file is compressed (offsets in the stored file would mean nothing there).
enum class XPositionUnit { kLine, kByte, kInflatedByte };

inline std::string DescribePosition(XPositionUnit unit, std::size_t position) {
  const std::string n = std::to_string(position);
  switch (unit) {
    case XPositionUnit::kLine: return "line " + n;
    case XPositionUnit::kByte: return "byte " + n;
    case XPositionUnit::kInflatedByte: return "byte " + n + " of the inflated data";
  }
  return n;
}

// The format matches template names and the object names references use without regard to
// case: exporters write "TextureFileName" as readily as "TextureFilename".
inline char FoldXChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string FoldXName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = FoldXChar(c);
  return folded;
}

inline bool SameXName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldXChar(a[i]) != FoldXChar(b[i])) return false;
  return true;
}

enum class XTokenKind {
  kEnd,
  kName,
  kString,
  kNumber,
  kGuid,
  kOpenBrace,
  kCloseBrace,
  kSeparator,  // ';' or ','
  kTemplate,
  kOther,  // punctuation and type keywords, met only inside templates
};

struct XToken {
  XTokenKind kind = XTokenKind::kEnd;
  std::string text;  // a name, a string's contents, or a GUID in lower case without brackets
  double number = 0;
  std::size_t position = 0;
};

class XTokenSource {
 public:
  virtual ~XTokenSource() = default;
  // The next token; kEnd from the end of the data on. Throws XFormatError on a malformed token.
  virtual XToken Next() = 0;
  virtual XPositionUnit Unit() const = 0;
};

}  // namespace platform::gfx
