// Debug text buffers and their drawing through the device's font.
#include "debug/debug_text.h"

#include <cstdarg>
#include <cstring>
#include <string_view>

#include "math/screen_size.h"
#include "platform/core/format.h"
#include "platform/d3dx/d3dx_font.h"
#include "platform/core/utf8.h"
#include "render/device/renderer_dx9.h"

// Fixed slots, null while free; each text takes the first free slot when constructed, and
// ReleaseAll empties them all.
CDebugText* CDebugText::registry_[kRegistrySize] = {};
// Shared by every text: the centre buffer is drawn only while it is set.
bool CDebugText::showExtra_ = false;

namespace {
constexpr int kLeftCode = 0;
constexpr int kCentreCode = 1;
constexpr int kRightCode = 2;
constexpr std::uint32_t kShiftJisCharSet = 128;
}  // namespace

// Searches the slots in order and stops at the first free one.
CDebugText::CDebugText() {
  for (int i = 0; i < kRegistrySize; ++i) {
    if (!registry_[i]) {
      registry_[i] = this;
      slot_ = i;
      return;
    }
  }
}

CDebugText* CDebugText::Create() {
  auto* text = new CDebugText();
  // The font is made only when there is a device. With font_ null, Draw shows nothing but still
  // empties the buffers.
  if (platform::gfx::Device* device = GetDeviceDX9()) {
    platform::gfx::D3DXCreateFontA(device, kFontHeight, 0, 0, 0, false, kShiftJisCharSet, 0, 0, 0, "terminal",
                                   &text->font_);
  }
  return text;
}

// An index out of range and an empty slot both give null.
CDebugText* CDebugText::Get(int index) {
  if (index < 0 || index >= kRegistrySize) return nullptr;
  return registry_[index];
}

void CDebugText::DrawAll() {
  for (CDebugText* text : registry_) {
    if (text) text->Draw();
  }
}

void CDebugText::ReleaseAll() {
  // The font is released and the text deleted, and the slot is set to null so a later Create can
  // take it.
  for (CDebugText*& text : registry_) {
    if (!text) continue;
    if (text->font_) text->font_->Release();
    delete text;
    text = nullptr;
  }
}

void CDebugText::SetShowExtra(bool show) { showExtra_ = show; }

// Codes 0, 1 and 2 pick the left, centre and right buffers; any other code gives null, and Print
// then drops the text.
char* CDebugText::BufferFor(int code) {
  switch (code) {
    case kLeftCode: return left_;
    case kCentreCode: return centre_;
    case kRightCode: return right_;
    default: return nullptr;
  }
}

// The const version shares the same switch through a const_cast and hands the buffer out
// read-only.
const char* CDebugText::Buffer(int code) const { return const_cast<CDebugText*>(this)->BufferFor(code); }

// Appends to the chosen buffer instead of replacing it, so everything printed between two Draws
// builds up in it. When the piece is longer than the room left, it is cut to the room and then
// back to a whole character. For example, with 4 bytes of room and a 3-byte character starting at
// byte 2, only the first 2 bytes are kept.
void CDebugText::Print(int code, const char* format, ...) {
  char* buffer = BufferFor(code);
  if (!buffer) return;
  char text[256];
  va_list args;
  va_start(args, format);
  const platform::Formatted formatted = platform::FormatInto(text, format, args);
  va_end(args);
  if (formatted.failed) return;
  // The limits are in bytes; a cut never leaves half a character behind.
  std::string_view piece(text);
  if (formatted.cut) piece = piece.substr(0, platform::Utf8CutLength(piece));
  const std::size_t used = std::strlen(buffer);
  const std::size_t room = kBufferSize - 1 - used;
  if (piece.size() > room) piece = piece.substr(0, platform::Utf8CutLength(piece.substr(0, room)));
  std::memcpy(buffer + used, piece.data(), piece.size());
  buffer[used + piece.size()] = '\0';
}

void CDebugText::Draw() {
  if (font_) {
    const platform::gfx::TextRect rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    const D3DCOLOR color = color_.ToARGB();
    font_->DrawTextA(nullptr, left_, -1, &rect, platform::gfx::DT_LEFT | platform::gfx::DT_TOP, color);
    font_->DrawTextA(nullptr, right_, -1, &rect, platform::gfx::DT_RIGHT, color);
    if (showExtra_) {
      font_->DrawTextA(nullptr, centre_, -1, &rect, platform::gfx::DT_CENTER | platform::gfx::DT_VCENTER, color);
    }
  }
  // All three buffers are emptied on every Draw, even without a font or while the centre is
  // hidden, so text has to be printed again for each frame.
  left_[0] = right_[0] = centre_[0] = '\0';
}
