// Where the answers the game depends on pass through while a session is recorded or replayed:
// device reads, focus, cursor, window area, time seeds, box answers and window messages.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/session_format.h"

namespace platform {

class AnswerJournal {
 public:
  virtual ~AnswerJournal() = default;

  // True when answers come from a file instead of the system.
  virtual bool Replaying() const = 0;
  // A tick starts: the answers after it belong to it.
  virtual void BeginTick() = 0;
  // One answer: whether the call succeeded and `size` bytes. Recording logs them; replaying
  // replaces them with the recorded ones.
  virtual void Pass(Call call, unsigned index, bool& ok, void* bytes, std::size_t size) = 0;
};

// The journal in use, or null when the session is neither recorded nor replayed.
AnswerJournal* CurrentJournal();
void SetJournal(AnswerJournal* journal);

// Gives the answer of `ask` (which fills the `size` bytes and returns success) through the
// current journal: asked and logged when recording, taken from the file when replaying.
template <typename Ask>
bool JournaledBytes(Call call, unsigned index, void* bytes, std::size_t size, Ask ask) {
  AnswerJournal* journal = CurrentJournal();
  if (!journal) return ask();
  bool ok = journal->Replaying() ? false : ask();
  journal->Pass(call, index, ok, bytes, size);
  return ok;
}

template <typename T, typename Ask>
bool JournaledAnswer(Call call, unsigned index, T& value, Ask ask) {
  static_assert(std::is_trivially_copyable_v<T>);
  return JournaledBytes(call, index, &value, sizeof value, ask);
}

// A call whose only answer is its success.
template <typename Ask>
bool JournaledSuccess(Call call, unsigned index, Ask ask) {
  std::uint8_t none = 0;
  return JournaledBytes(call, index, &none, 0, ask);
}

}  // namespace platform
