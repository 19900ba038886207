// On-screen debug text: three buffers filled with printf-like calls during a frame and drawn
// over the picture (top left, top right, centre) by Draw, which empties them.
#pragma once
#include <cstdint>

#include "render/color.h"

namespace platform::gfx {
class Font;
}

class CDebugText {
 public:
  static constexpr int kBufferSize = 1024;
  static constexpr int kRegistrySize = 1;
  static constexpr int kFontHeight = 18;

  // Makes the object, registers it and creates its font on the Direct3D 9 device (no font when
  // there is no such device).
  static CDebugText* Create();
  static CDebugText* Get(int index);
  static void DrawAll();
  static void ReleaseAll();
  static void SetShowExtra(bool show);

  // Appends formatted UTF-8 text (at most 255 bytes per call) to the buffer of `code`: 0 top
  // left, 2 top right, 1 centre (drawn only while the extra flag is on); other codes do nothing.
  // A buffer keeps at most 1023 bytes per frame; the rest is cut before the first character
  // that does not fit whole.
  void Print(int code, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Draws the buffers (nothing without a font) and empties all three.
  void Draw();
  void SetColor(const Color& color) { color_ = color; }

  const char* Buffer(int code) const;

 private:
  CDebugText();
  char* BufferFor(int code);

  static CDebugText* registry_[kRegistrySize];
  static bool showExtra_;

  platform::gfx::Font* font_ = nullptr;
  Color color_{1.0f, 1.0f, 1.0f, 1.0f};
  char left_[kBufferSize] = {};
  char right_[kBufferSize] = {};
  char centre_[kBufferSize] = {};
  int slot_ = -1;
};
