// Line placement of left, right and centred text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/font/text_layout.h"

namespace platform::gfx {

namespace {

// Every character is 5 pixels wide; lines are 12 pixels high.
class FixedMetrics : public TextMetrics {
 public:
  int LineHeight() const override { return 12; }
  // Each character is 5 pixels wide except '\r', which counts as nothing, so "ab\r" measures 10
  // and right-aligns at 100 - 10 = 90 just like "ab".
  int LineWidth(std::string_view line) const override {
    int w = 0;
    for (char c : line) w += c == '\r' ? 0 : 5;
    return w;
  }
};

struct Collect : TextLineSink {
  // Copies each line's text into an owning string together with its position, in the order the
  // layout reports the lines.
  void Line(const TextLine& line) override { lines.push_back({std::string(line.text), line.x, line.y}); }
  struct Placed {
    std::string text;
    int x, y;
    // Defaulted equality lets EXPECT_EQ compare the whole recorded list with a case's expected
    // list.
    bool operator==(const Placed&) const = default;
  };
  std::vector<Placed> lines;
};

}  // namespace

TEST(LayoutText, PlacesLinesByFormat) {
  struct Case {
    const char* name;
    const char* text;
    TextRect rect;
    std::uint32_t format;
    // Going by the cases, this is the bottom of the last placed line measured from the rectangle's
    // top: the centred block ends at 42, and 42 - 10 = 32. An empty text returns 0.
    int expectedReturn;
    // Lines are listed top to bottom. When centred, x = 10 + (40 - 20) / 2 = 20 and y = 10 + (40 -
    // 24) / 2 = 18. A line is kept while its top lies above the bottom (12 < 20 keeps "b", while
    // 24 is cut), unless DT_NOCLIP is set.
    std::vector<Collect::Placed> expected;
  } cases[] = {
      {"left top, two lines", "a\nbb\n", {0, 0, 1280, 720}, DT_LEFT, 24, {{"a", 0, 0}, {"bb", 0, 12}}},
      {"right", "ab\nc", {0, 0, 100, 50}, DT_RIGHT, 24, {{"ab", 90, 0}, {"c", 95, 12}}},
      // The centred two-line block: 20 px wide lines in (10,10,50,50) land at (10,18)-(30,42).
      {"centred block", "aaaa\naaaa", {10, 10, 50, 50}, DT_CENTER | DT_VCENTER, 32, {{"aaaa", 20, 18}, {"aaaa", 20, 30}}},
      {"vcentre only", "aaaa\naaaa", {10, 10, 50, 50}, DT_VCENTER, 32, {{"aaaa", 10, 18}, {"aaaa", 10, 30}}},
      {"carriage return dropped", "ab\r\ncd", {0, 0, 100, 100}, DT_RIGHT, 24, {{"ab\r", 90, 0}, {"cd", 90, 12}}},
      {"lines past the bottom cut", "a\nb\nc\nd", {0, 0, 100, 20}, DT_LEFT, 24, {{"a", 0, 0}, {"b", 0, 12}}},
      {"no clip keeps all", "a\nb\nc", {0, 0, 100, 20}, DT_NOCLIP, 36, {{"a", 0, 0}, {"b", 0, 12}, {"c", 0, 24}}},
      {"empty", "", {0, 0, 100, 100}, DT_LEFT, 0, {}},
  };
  FixedMetrics metrics;
  for (const Case& c : cases) {
    // A new sink for each case, so no lines carry over from the one before.
    Collect sink;
    EXPECT_EQ(LayoutText(c.text, c.rect, c.format, metrics, sink), c.expectedReturn) << c.name;
    EXPECT_EQ(sink.lines, c.expected) << c.name;
  }
}

}  // namespace platform::gfx
