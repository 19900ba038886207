// Writing session files: header, delta-coded answers, tick marks and the end record.
#include "platform/session/session_recorder.h"

#include <cerrno>
#include <cstring>

namespace platform {

SessionRecorder::~SessionRecorder() {
  if (file_) std::fclose(file_);
}

bool SessionRecorder::Open(const char* path, std::string_view programVersion, std::string_view scene,
                           std::string& error) {
  // PutName stores each length in one byte, and the replayer rejects names longer than
  // kSessionNameMax.
  if (programVersion.size() > kSessionNameMax || scene.size() > kSessionNameMax) {
    error = "program version or scene name too long for a session file";
    return false;
  }
  file_ = std::fopen(path, "wb");
  if (!file_) {
    error = std::string("cannot create '") + path + "': " + std::strerror(errno);
    return false;
  }
  Put(kSessionMagic, sizeof kSessionMagic);
  // The format version is written low byte first, as the replayer reads it.
  const std::uint8_t version[2] = {kSessionFormatVersion & 0xFF, kSessionFormatVersion >> 8};
  Put(version, sizeof version);
  PutName(programVersion);
  PutName(scene);
  return true;
}

bool SessionRecorder::Finish() {
  if (!file_) return false;
  PutByte(kEndMark);
  // The tick count is written in host byte order; the replayer reads it back with memcpy.
  Put(&ticks_, sizeof ticks_);
  // Taken after the mark and the tick count pass through Put, so the checksum covers every byte
  // before itself, as the replayer checks.
  const std::uint64_t sum = checksum_.Value();
  Put(&sum, sizeof sum);
  const bool written = !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return written && closed;
}

void SessionRecorder::BeginTick() {
  PutByte(kTickMark);
  ++ticks_;
}

void SessionRecorder::Pass(Call call, unsigned index, bool& ok, void* bytes, std::size_t size) {
  const auto c = static_cast<std::size_t>(call);
  // A call, index or size outside the tables is dropped, and nothing is written for it.
  if (c >= kCallCount || index >= kCallIndexLimits[c] || size != kAnswerSizes[c]) return;
  std::uint8_t answer[kAnswerMax];
  // Byte 0 holds the success flag, so a change of result is coded like any other changed byte.
  answer[0] = ok ? 1 : 0;
  std::memcpy(answer + 1, bytes, size);
  std::uint8_t* previous = slots_.Of(call, index);
  PutByte(static_cast<std::uint8_t>(c * kCallIndices + index));
  // The first pass only counts runs, because the count is written before the runs; the second pass
  // writes them.
  PutVarint(PutRuns(previous, answer, size + 1, false));
  PutRuns(previous, answer, size + 1, true);
  // The previous answer is replaced only after both passes, so they compare against the same
  // bytes.
  std::memcpy(previous, answer, size + 1);
}

std::uint32_t SessionRecorder::PutRuns(const std::uint8_t* previous, const std::uint8_t* answer, std::size_t size,
                                       bool write) {
  std::uint32_t runs = 0;
  std::size_t runEnd = 0;
  // Runs are maximal stretches of differing bytes. With previous 00 05 07 09 and answer 00 06 07
  // 08, this gives two runs: skip 1, length 1, byte 06; then skip 1, length 1, byte 08.
  for (std::size_t i = 0; i < size;) {
    if (previous[i] == answer[i]) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < size && previous[end] != answer[end]) ++end;
    if (write) {
      PutVarint(static_cast<std::uint32_t>(i - runEnd));
      PutVarint(static_cast<std::uint32_t>(end - i));
      Put(answer + i, end - i);
    }
    ++runs;
    runEnd = i = end;
  }
  return runs;
}

void SessionRecorder::Put(const void* bytes, std::size_t size) {
  // Writes before Open or after Finish are dropped; the checksum covers exactly the bytes that
  // reached fwrite.
  if (!file_) return;
  std::fwrite(bytes, 1, size, file_);
  checksum_.Add(bytes, size);
}

void SessionRecorder::PutVarint(std::uint32_t value) {
  // 7 bits per byte, low bits first; 300 becomes 0xAC 0x02.
  while (value >= 0x80) {
    PutByte(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  PutByte(static_cast<std::uint8_t>(value));
}

void SessionRecorder::PutName(std::string_view name) {
  PutByte(static_cast<std::uint8_t>(name.size()));
  Put(name.data(), name.size());
}

}  // namespace platform
