// Modal message boxes with the classic flag and answer codes; never blocking when headless.
#pragma once
#include <cstdint>

namespace platform {

// Buttons (low nibble), icon and default-button flags, combinable with |.
constexpr std::uint32_t MB_OK = 0x0;
constexpr std::uint32_t MB_OKCANCEL = 0x1;
constexpr std::uint32_t MB_YESNO = 0x4;
constexpr std::uint32_t MB_ICONERROR = 0x10;
constexpr std::uint32_t MB_ICONQUESTION = 0x20;
constexpr std::uint32_t MB_ICONWARNING = 0x30;
constexpr std::uint32_t MB_ICONINFORMATION = 0x40;
constexpr std::uint32_t MB_DEFBUTTON2 = 0x100;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal box and returns the pressed button. Without a display (SDL's offscreen or
// dummy driver, no DISPLAY/WAYLAND_DISPLAY) or with TARKVANE_HEADLESS_BOXES set, the caption
// and text go to standard error and the default button is the answer, so nothing ever waits.
int MessageBox(const char* text, const char* caption, std::uint32_t flags);

// The answer a box with these flags gives when nobody presses anything.
int DefaultAnswer(std::uint32_t flags);

}  // namespace platform
