// Tokens of a binary .x body ("bin " files, and "bzip" ones once inflated): the packed number
// lists come out one number at a time, so readers need not care how an exporter grouped them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/xfile/x_tokens.h"

namespace platform::gfx {

class XBinaryTokens final : public XTokenSource {
 public:
  // data is the body after the 16-byte header and must outlive the tokenizer; floatBytes is 4 or
  // 8 as the header says; positions are reported as base + offset in data.
  XBinaryTokens(const std::uint8_t* data, std::size_t size, std::size_t floatBytes, std::size_t base, XPositionUnit unit)
      : start_(data), p_(data), end_(data + size), floatBytes_(floatBytes), base_(base), unit_(unit) {}

  XToken Next() override;
  XPositionUnit Unit() const override { return unit_; }

 private:
  std::size_t Offset() const { return base_ + static_cast<std::size_t>(p_ - start_); }
  void Need(std::size_t bytes, const char* what) const;
  std::uint32_t U32(const char* what);
  std::string Bytes(std::uint32_t length, const char* what);
  void StartList(std::uint16_t code);
  XToken ListElement();
  [[noreturn]] void Fail(std::size_t offset, const std::string& what) const;

  const std::uint8_t* start_;
  const std::uint8_t* p_;
  const std::uint8_t* end_;
  std::size_t floatBytes_;
  std::size_t base_;
  XPositionUnit unit_;
  std::uint32_t listLeft_ = 0;
  std::size_t listElementBytes_ = 0;
  bool listOfFloats_ = false;
};

}  // namespace platform::gfx
