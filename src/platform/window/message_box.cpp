// Message boxes: their buttons, the answers a recorded session keeps, and how often a box that
// nobody sees is logged. The system shows them (system_box.h).
#include "platform/window/message_box.h"

#include <cstdint>
#include <cstring>

#include "platform/core/answer_journal.h"
#include "platform/core/fnv1a.h"
#include "platform/core/log.h"
#include "platform/window/system_box.h"

namespace platform {
namespace {

// Boxes a program may show on every tick (a missing model's) would flood a headless run's log:
// each distinct box is logged the first time, then again with its count at 10, 100, 1000 ...
// showings. Boxes past the table's room are logged every time.
struct BoxRepeats {
  static constexpr int kRoom = 64;
  std::uint64_t keys[kRoom] = {};
  std::uint64_t counts[kRoom] = {};
  int used = 0;
};

BoxRepeats gRepeats;
BoxPresenter gPresenter = nullptr;

// A text and a byte no UTF-8 text holds after it, so "ab"+"c" keys apart from "a"+"bc".
void AddField(Fnv1a& hash, const char* text) {
  hash.Add(text, std::strlen(text));
  hash.AddValue(std::uint8_t{0xFF});
}

// How many times this box has now been shown; 0 when the table is full and it is not in it.
std::uint64_t CountShowing(const BoxRequest& request) {
  const std::uint64_t key = BoxKey(request);
  for (int i = 0; i < gRepeats.used; ++i) {
    if (gRepeats.keys[i] == key) return ++gRepeats.counts[i];
  }
  if (gRepeats.used == BoxRepeats::kRoom) return 0;
  gRepeats.keys[gRepeats.used] = key;
  gRepeats.counts[gRepeats.used] = 1;
  ++gRepeats.used;
  return 1;
}

bool PowerOfTen(std::uint64_t n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}

}  // namespace

std::uint64_t BoxKey(const BoxRequest& request) {
  Fnv1a hash;
  AddField(hash, request.caption);
  AddField(hash, request.text);
  hash.AddValue(request.flags);
  return hash.Value();
}

void LogBox(const BoxRequest& request) {
  const std::uint64_t count = CountShowing(request);
  if (count <= 1) {
    Log("[%s] %s", request.caption, request.text);
  } else if (PowerOfTen(count)) {
    Log("[%s] (shown %llu times) %s", request.caption, static_cast<unsigned long long>(count), request.text);
  }
}

BoxRequest MakeBoxRequest(const char* text, const char* caption, std::uint32_t flags) {
  BoxRequest request;
  request.text = text ? text : "";
  request.caption = caption ? caption : "";
  request.flags = flags;
  switch (flags & 0xF) {
    case MB_YESNO:
      request.buttonCount = 2;
      request.buttons[0] = {IDYES, "Yes"};
      request.buttons[1] = {IDNO, "No"};
      break;
    case MB_OKCANCEL:
      request.buttonCount = 2;
      request.buttons[0] = {IDOK, "OK"};
      request.buttons[1] = {IDCANCEL, "Cancel"};
      request.escapeIndex = 1;
      break;
    default:
      request.buttonCount = 1;
      request.buttons[0] = {IDOK, "OK"};
      request.escapeIndex = 0;
      break;
  }
  request.defaultIndex = (flags & MB_DEFBUTTON2) && request.buttonCount > 1 ? 1 : 0;
  return request;
}

int DefaultAnswer(std::uint32_t flags) {
  const BoxRequest request = MakeBoxRequest(nullptr, nullptr, flags);
  return request.buttons[request.defaultIndex].id;
}

int MessageBox(const char* text, const char* caption, std::uint32_t flags) {
  const BoxRequest request = MakeBoxRequest(text, caption, flags);
  // A recorded session keeps the answer; its replay gives it without showing the box.
  int answer = 0;
  JournaledAnswer(Call::BoxAnswer, 0, answer, [&] {
    answer = (gPresenter ? gPresenter : PresentOnSystem)(request);
    return true;
  });
  if (answer == 0) Log("message box: no box could be shown: [%s] %s", request.caption, request.text);
  return answer;
}

BoxPresenter SetBoxPresenter(BoxPresenter presenter) {
  const BoxPresenter previous = gPresenter;
  gPresenter = presenter;
  return previous;
}

}  // namespace platform
