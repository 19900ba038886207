// Replays a session: reads and checks the whole file before the first tick, then gives the
// recorded answers in the recorded order, and notices when the game asks something else.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/answer_journal.h"
#include "platform/session/delta_slots.h"

namespace platform {

class SessionReplayer : public AnswerJournal {
 public:
  // Largest session file read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

  // Reads and checks the file; false with `error` saying why it is refused (unreadable,
  // foreign, another format or program version, truncated, damaged).
  bool Open(const char* path, std::string_view programVersion, std::string& error);
  // The same on bytes already in memory.
  bool Load(std::vector<std::uint8_t> bytes, std::string_view programVersion, std::string& error);

  const std::string& Scene() const { return scene_; }
  std::uint32_t RecordedTicks() const { return recordedTicks_; }

  bool Replaying() const override { return true; }
  void BeginTick() override;
  void Pass(Call call, unsigned index, bool& ok, void* bytes, std::size_t size) override;

  // Whether the next recorded answer is one of `call` (a window message taken before a tick).
  bool Upcoming(Call call) const;
  // Every recorded answer has been given.
  bool Ended() const { return position_ == bodyEnd_; }
  // Why the replay left the recording (empty while it follows it); answers are zero from then on.
  const std::string& Divergence() const { return divergence_; }

 private:
  bool CheckBody(std::size_t start, std::string& error);
  void Diverge(std::string why);

  std::vector<std::uint8_t> bytes_;
  std::string scene_;
  std::uint32_t recordedTicks_ = 0;
  std::size_t bodyEnd_ = 0;  // where the end record starts
  std::size_t position_ = 0;
  std::uint32_t tick_ = 0;
  DeltaSlots slots_;
  std::string divergence_;
};

}  // namespace platform
