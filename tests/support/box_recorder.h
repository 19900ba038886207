// Stands in for the user at message boxes while it lives: records every box (text, caption,
// flags) and answers its default button.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/message_box.h"

struct RecordedBox {
  std::string text;
  std::string caption;
  std::uint32_t flags = 0;
  bool operator==(const RecordedBox&) const = default;
};

inline void PrintTo(const RecordedBox& box, std::ostream* out) {
  *out << "[" << box.caption << "] " << box.text << " flags 0x" << std::hex << box.flags;
}

class BoxRecorder {
 public:
  BoxRecorder() : previous_(platform::SetBoxPresenter(&Present)) { Boxes().clear(); }
  ~BoxRecorder() { platform::SetBoxPresenter(previous_); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  const std::vector<RecordedBox>& boxes() const { return Boxes(); }
  // How many boxes with this caption and text were shown.
  int Count(const std::string& caption, const std::string& text) const {
    int count = 0;
    for (const RecordedBox& box : Boxes()) count += box.caption == caption && box.text == text;
    return count;
  }
  // Every box as "[caption] text" plus a line feed, in order.
  std::string Lines() const {
    std::string lines;
    for (const RecordedBox& box : Boxes()) lines += "[" + box.caption + "] " + box.text + "\n";
    return lines;
  }

 private:
  static std::vector<RecordedBox>& Boxes() {
    static std::vector<RecordedBox> boxes;
    return boxes;
  }
  static int Present(const platform::BoxRequest& request) {
    Boxes().push_back({request.text, request.caption, request.flags});
    return request.buttons[request.defaultIndex].id;
  }

  platform::BoxPresenter previous_;
};
