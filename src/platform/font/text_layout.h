// Where the lines of a text land in a rectangle for the left, right and centred formats of the
// device's text drawing: lines break at '\n', '\r' is dropped, vertical centring moves the
// whole block, and lines past the rectangle's bottom are cut unless clipping is off.
#pragma once
#include <cstdint>
#include <string_view>

namespace platform::gfx {

constexpr std::uint32_t DT_TOP = 0x0;
constexpr std::uint32_t DT_LEFT = 0x0;
constexpr std::uint32_t DT_CENTER = 0x1;
constexpr std::uint32_t DT_RIGHT = 0x2;
constexpr std::uint32_t DT_VCENTER = 0x4;
constexpr std::uint32_t DT_BOTTOM = 0x8;
constexpr std::uint32_t DT_SINGLELINE = 0x20;
constexpr std::uint32_t DT_NOCLIP = 0x100;

struct TextRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct TextLine {
  std::string_view text;  // without its line break; may still hold '\r'
  int x = 0;
  int y = 0;
  int width = 0;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual int LineHeight() const = 0;
  // Advance width of a line, '\r' counting as nothing.
  virtual int LineWidth(std::string_view line) const = 0;
};

class TextLineSink {
 public:
  virtual ~TextLineSink() = default;
  virtual void Line(const TextLine& line) = 0;
};

// Lays out `text` in `rect`, handing each visible line to `sink`. Returns the height drawn, or
// for vertical centring and bottom alignment the offset of the text's bottom from rect.top.
int LayoutText(std::string_view text, const TextRect& rect, std::uint32_t format, const TextMetrics& metrics,
               TextLineSink& sink);

}  // namespace platform::gfx
