// The .x header ("xof 0303txt 0032") and the choice of tokenizer it makes.
#include "platform/xfile/x_file.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/xfile/x_binary_tokens.h"
#include "platform/xfile/x_mszip.h"
#include "platform/xfile/x_text_tokens.h"
#include "platform/xfile/x_tokens.h"

namespace platform::gfx {
namespace {

// Compares exactly four bytes; the offsets used (0, 8, 12) stay inside the header, whose length
// ReadXFile checks first.
bool Field(const std::uint8_t* data, std::size_t offset, const char* value) {
  return std::memcmp(data + offset, value, 4) == 0;
}

std::string Shown(const std::uint8_t* data, std::size_t offset) {
  std::string text;
  // Unprintable bytes become '?' so the error message stays readable.
  for (std::size_t i = offset; i < offset + 4; ++i) text.push_back(std::isprint(data[i]) ? static_cast<char>(data[i]) : '?');
  return "'" + text + "'";
}

XFile ReadBody(const std::uint8_t* body, std::size_t size, bool binary, std::size_t floatBytes, XPositionUnit unit,
               XWorkBudget& budget) {
  XFile file;
  // Text tokens report lines; binary tokens keep the byte unit they were given.
  file.unit = binary ? unit : XPositionUnit::kLine;
  if (binary) {
    // Positions start at the header size, so an uncompressed binary position is the byte offset in
    // the whole file.
    XBinaryTokens tokens(body, size, floatBytes, kXHeaderBytes, unit);
    file.objects = ReadXObjects(tokens, budget);
  } else {
    XTextTokens tokens(body, size);
    file.objects = ReadXObjects(tokens, budget);
  }
  return file;
}

}  // namespace

XFile ReadXFile(const std::uint8_t* data, std::size_t size, XWorkBudget& budget) {
  if (size < kXHeaderBytes) throw XFormatError("shorter than the 16-byte .x header");
  if (!Field(data, 0, "xof ")) throw XFormatError("not a .x file: the header does not begin with 'xof '");
  // Bytes 8 to 11 name the encoding and bytes 12 to 15 the float size.
  const bool text = Field(data, 8, "txt "), binary = Field(data, 8, "bin ");
  const bool textZip = Field(data, 8, "tzip"), binaryZip = Field(data, 8, "bzip");
  if (!text && !binary && !textZip && !binaryZip) throw XFormatError("unknown .x format " + Shown(data, 8));
  if (!Field(data, 12, "0032") && !Field(data, 12, "0064")) throw XFormatError("unknown float size " + Shown(data, 12));
  // Only the binary tokenizer uses the float size; text bodies ignore it.
  const std::size_t floatBytes = Field(data, 12, "0064") ? 8 : 4;
  const bool isBinary = binary || binaryZip;
  if (text || binary) return ReadBody(data + kXHeaderBytes, size - kXHeaderBytes, isBinary, floatBytes, XPositionUnit::kByte, budget);
  // Compressed bodies are inflated first; the buffer lives until ReadBody has finished reading it.
  const std::vector<std::uint8_t> body = InflateMsZip(data + kXHeaderBytes, size - kXHeaderBytes);
  return ReadBody(body.data(), body.size(), isBinary, floatBytes, XPositionUnit::kInflatedByte, budget);
}

}  // namespace platform::gfx
