// Tokens of a text .x body ("txt " files, and "tzip" ones once inflated).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/xfile/x_tokens.h"

namespace platform::gfx {

class XTextTokens final : public XTokenSource {
 public:
  // data is the body after the 16-byte header; it must outlive the tokenizer.
  XTextTokens(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

  XToken Next() override;
  XPositionUnit Unit() const override { return XPositionUnit::kLine; }

 private:
  void SkipSpaceAndComments();
  XToken Name(XToken token);
  XToken Number(XToken token);
  XToken String(XToken token);
  XToken Guid(XToken token);
  [[noreturn]] void Fail(std::size_t line, const std::string& what) const;

  const std::uint8_t* p_;
  const std::uint8_t* end_;
  std::size_t line_ = 1;
};

}  // namespace platform::gfx
