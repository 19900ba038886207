// A message travels in a session as its code, wParam and lParam; its window is the main window.
#include "app/message_sources.h"

#include <cstring>

#include "app/application.h"
#include "platform/core/answer_journal.h"

namespace {

// Fixed widths are used: the code takes 4 bytes, while wParam and lParam take 8 each whatever the
// pointer size. A recording's layout therefore does not depend on the word size.
constexpr std::size_t kMessageBytes = 4 + 8 + 8;
static_assert(kMessageBytes == platform::kAnswerSizes[static_cast<std::size_t>(platform::Call::Message)]);

// Passes the message through the journal; replaying, it becomes the recorded one.
void JournalMessage(platform::Message& message) {
  std::uint8_t bytes[kMessageBytes];
  std::uint32_t code = message.message;
  std::uint64_t wParam = message.wParam;
  std::int64_t lParam = message.lParam;
  std::memcpy(bytes, &code, 4);
  std::memcpy(bytes + 4, &wParam, 8);
  std::memcpy(bytes + 12, &lParam, 8);
  platform::JournaledBytes(platform::Call::Message, 0, bytes, sizeof bytes, [] { return true; });
  // The values are read back because in a replay the journal has put the recorded bytes in place
  // of the live ones.
  std::memcpy(&code, bytes, 4);
  std::memcpy(&wParam, bytes + 4, 8);
  std::memcpy(&lParam, bytes + 12, 8);
  message.message = code;
  message.wParam = static_cast<std::uintptr_t>(wParam);
  message.lParam = static_cast<std::intptr_t>(lParam);
}

}  // namespace

bool PlatformMessages::Take(platform::Message& message) { return platform::PeekMessage(message); }

void PlatformMessages::Dispatch(const platform::Message& message) { platform::DispatchMessage(message); }

bool PlatformMessages::HoldsTicks() const { return platform::TicksHeld(); }

bool RecordedMessages::Take(platform::Message& message) {
  // Only messages actually taken are journaled; an empty poll writes nothing.
  if (!PlatformMessages::Take(message)) return false;
  JournalMessage(message);
  return true;
}

bool ReplayedMessages::Take(platform::Message& message) {
  // Live messages are drained and dropped so that only recorded ones reach the game. WM_QUIT still
  // passes, so the window can end the replay.
  while (PlatformMessages::Take(message)) {
    if (message.message == platform::WM_QUIT) return true;
  }
  message = {};
  // Only the code and the two parameters are stored, so the window is set to the main window.
  if (replayer_.Upcoming(platform::Call::Message)) {
    JournalMessage(message);
    message.window = Application::GetHwnd();
    return true;
  }
  // While the recording goes on and still matches, this pass simply has no message.
  if (!replayer_.Ended() && replayer_.Divergence().empty()) return false;
  message.message = platform::WM_QUIT;
  // The replay ends with a quit whose wParam is 1 if it diverged and 0 if it ran to the end.
  message.wParam = replayer_.Divergence().empty() ? 0 : 1;
  return true;
}
