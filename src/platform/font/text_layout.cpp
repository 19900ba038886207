// Two passes over the text: count the lines that fit (for vertical placement), then place them.
#include "platform/font/text_layout.h"

namespace platform::gfx {
namespace {

// Calls `visit(line)` for each line of the text until it returns false.
template <typename Visit>
void ForEachLine(std::string_view text, std::uint32_t format, Visit&& visit) {
  if (format & DT_SINGLELINE) {
    visit(text);
    return;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (!visit(text.substr(start, end - start))) return;
    start = end + 1;
  }
}

bool Clipped(std::uint32_t format) { return !(format & DT_NOCLIP); }

int CountFittingLines(std::string_view text, const TextRect& rect, std::uint32_t format, int lineHeight) {
  int lines = 0;
  ForEachLine(text, format, [&](std::string_view) {
    // The line that crosses the bottom edge is still drawn (clipped); the ones after it are not.
    ++lines;
    return !(Clipped(format) && rect.top + lines * lineHeight > rect.bottom);
  });
  return lines;
}

int LineX(const TextRect& rect, std::uint32_t format, int width) {
  if (format & DT_CENTER) return (rect.left + rect.right - width) / 2;
  if (format & DT_RIGHT) return rect.right - width;
  return rect.left;
}

}  // namespace

int LayoutText(std::string_view text, const TextRect& rect, std::uint32_t format, const TextMetrics& metrics,
               TextLineSink& sink) {
  const int lineHeight = metrics.LineHeight();
  const int lines = CountFittingLines(text, rect, format, lineHeight);
  const int blockHeight = lines * lineHeight;
  int top = rect.top;
  if (format & DT_VCENTER) top += (rect.bottom - rect.top - blockHeight) / 2;
  else if (format & DT_BOTTOM) top += rect.bottom - rect.top - blockHeight;

  int placed = 0;
  ForEachLine(text, format, [&](std::string_view line) {
    if (placed == lines) return false;
    const int width = metrics.LineWidth(line);
    sink.Line(TextLine{line, LineX(rect, format, width), top + placed * lineHeight, width});
    ++placed;
    return true;
  });
  return top + blockHeight - rect.top;
}

}  // namespace platform::gfx
