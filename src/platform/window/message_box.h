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

// Answers; 0 means that no box could be shown.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal box and returns the pressed button. Without a display (SDL's offscreen or
// dummy driver, no DISPLAY/WAYLAND_DISPLAY) or with TARKVANE_HEADLESS_BOXES set, the caption
// and text go to the log and the default button is the answer, so nothing ever waits. When no
// box can be shown on a display, the failure goes to the log and the answer is 0.
int MessageBox(const char* text, const char* caption, std::uint32_t flags);

// The answer a box with these flags gives when nobody presses anything.
int DefaultAnswer(std::uint32_t flags);

struct BoxButton {
  int id = 0;
  const char* label = nullptr;
};

// A box as its presenters see it: the buttons left to right, which one has the focus at first
// (and answers Return), and which one Escape or closing the box answers (-1: none, the box
// stays, as a Yes/No question does).
struct BoxRequest {
  const char* text = "";  // UTF-8, lines separated by '\n'
  const char* caption = "";
  std::uint32_t flags = 0;
  int buttonCount = 0;
  BoxButton buttons[2];
  int defaultIndex = 0;
  int escapeIndex = -1;
};

// The request MessageBox makes for these arguments.
BoxRequest MakeBoxRequest(const char* text, const char* caption, std::uint32_t flags);

// Shows a box and returns the id of the pressed button, or 0 when it cannot be shown.
using BoxPresenter = int (*)(const BoxRequest& request);

// Replaces how every box is presented, headless policy included (null: the usual way), and
// returns the previous presenter. Tests use it to stand in for the user, or for a display on
// which no box can be shown.
BoxPresenter SetBoxPresenter(BoxPresenter presenter);

}  // namespace platform
