// Each call is one journaled answer; calls that answer nothing (the closes) reach the source
// beneath only when it is really in use.
#include "platform/session/journaled_state_source.h"

#include "platform/core/answer_journal.h"

namespace platform {
bool JournaledStateSource::Open(DeviceKind kind) {
  // The device kind is the journal index, so each kind keeps its own previous answer.
  return JournaledSuccess(Call::Open, static_cast<unsigned>(kind), [&] { return inner_.Open(kind); });
}

bool JournaledStateSource::InnerInUse() {
  const AnswerJournal* journal = CurrentJournal();
  // The source beneath is used when no journal is set or when the journal is recording.
  return !journal || !journal->Replaying();
}

void JournaledStateSource::Close(DeviceKind kind) {
  // Closes carry no answer to journal. During a replay the source beneath was never opened, so
  // closing it is skipped.
  if (InnerInUse()) inner_.Close(kind);
}

bool JournaledStateSource::IsWindow(WindowHandle window) {
  // The window handle is not part of the journal key; every IsWindow call shares index 0 and is
  // matched by its order alone.
  return JournaledSuccess(Call::IsWindow, 0, [&] { return inner_.IsWindow(window); });
}

std::uint32_t JournaledStateSource::FocusSerial(WindowHandle window) {
  std::uint32_t serial = 0;
  // The lambda always reports success; the serial itself is the journaled answer.
  JournaledAnswer(Call::FocusSerial, 0, serial, [&] {
    serial = inner_.FocusSerial(window);
    return true;
  });
  return serial;
}

bool JournaledStateSource::ReadKeyboard(std::uint8_t (&keys)[kKeyboardStateSize]) {
  return JournaledAnswer(Call::Keyboard, 0, keys, [&] { return inner_.ReadKeyboard(keys); });
}

bool JournaledStateSource::ReadMouse(MouseTotals& totals) {
  return JournaledAnswer(Call::Mouse, 0, totals, [&] { return inner_.ReadMouse(totals); });
}

bool JournaledStateSource::ReadJoystick(DIJOYSTATE2& state) {
  return JournaledAnswer(Call::Joystick, 0, state, [&] { return inner_.ReadJoystick(state); });
}

bool JournaledStateSource::ReadController(std::uint32_t userIndex, XINPUT_STATE& state) {
  // No controller answers outside the user indices, so nothing needs recording there.
  if (userIndex >= XUSER_MAX_COUNT) return inner_.ReadController(userIndex, state);
  // The user index is the journal index, so each controller has its own previous answer to code
  // against.
  return JournaledAnswer(Call::Controller, userIndex, state, [&] { return inner_.ReadController(userIndex, state); });
}

void JournaledStateSource::CloseController(std::uint32_t userIndex) {
  // Skipped during a replay for the same reason as Close.
  if (InnerInUse()) inner_.CloseController(userIndex);
}

bool JournaledStateSource::CursorPosition(Point& screen) {
  return JournaledAnswer(Call::Cursor, 0, screen, [&] { return inner_.CursorPosition(screen); });
}

bool JournaledStateSource::GetClientArea(WindowHandle window, ClientArea& area) {
  // As with IsWindow, the window is not part of the key.
  return JournaledAnswer(Call::ClientArea, 0, area, [&] { return inner_.GetClientArea(window, area); });
}

}  // namespace platform
