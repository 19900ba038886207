// Records a session: writes each answer the game is given as the bytes that changed since the
// previous answer of the same call, tick by tick, through a buffered file.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/answer_journal.h"
#include "platform/session/delta_slots.h"
#include "platform/core/fnv1a.h"

namespace platform {

class SessionRecorder : public AnswerJournal {
 public:
  SessionRecorder() = default;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;
  // Without Finish the file is left without its end record, and is refused as truncated.
  ~SessionRecorder() override;

  // Creates the file and writes the header; false with `error` set when that fails.
  bool Open(const char* path, std::string_view programVersion, std::string_view scene, std::string& error);
  // Writes the end record and closes the file; false when any write failed.
  bool Finish();

  bool Replaying() const override { return false; }
  void BeginTick() override;
  void Pass(Call call, unsigned index, bool& ok, void* bytes, std::size_t size) override;

  std::uint32_t Ticks() const { return ticks_; }

 private:
  void Put(const void* bytes, std::size_t size);
  void PutByte(std::uint8_t byte) { Put(&byte, 1); }
  void PutVarint(std::uint32_t value);
  void PutName(std::string_view name);
  // The changed runs between the previous answer and `answer`, or only their count.
  std::uint32_t PutRuns(const std::uint8_t* previous, const std::uint8_t* answer, std::size_t size, bool write);

  std::FILE* file_ = nullptr;
  Fnv1a checksum_;
  std::uint32_t ticks_ = 0;
  DeltaSlots slots_;
};

}  // namespace platform
