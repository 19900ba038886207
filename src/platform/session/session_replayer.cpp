// Reading session files: the header and every entry are checked before the replay starts, so
// the replay itself only walks bytes known to be sound.
#include "platform/session/session_replayer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/fs/file_bytes.h"
#include "platform/core/fnv1a.h"
#include "platform/session/session_entry.h"

namespace platform {
namespace {

// After the end mark: a 4-byte tick count, then an 8-byte checksum.
constexpr std::size_t kEndRecordBytes = 4 + 8;  // tick count, checksum
// Compared by pointer in Load to tell a cut-short header from names that are too long.
constexpr const char* kHeaderCut = "header cut short";

const char* ReadName(const std::vector<std::uint8_t>& bytes, std::size_t& position, std::string& name) {
  if (position >= bytes.size()) return kHeaderCut;
  const std::size_t length = bytes[position++];
  if (length > kSessionNameMax) return "header names too long";
  // Compared by subtraction, so a length near the end cannot overflow position.
  if (length > bytes.size() - position) return kHeaderCut;
  name.assign(reinterpret_cast<const char*>(bytes.data() + position), length);
  position += length;
  return nullptr;
}

std::string Truncated(std::uint32_t ticks) {
  return "the recording is truncated: it stops after tick " + std::to_string(ticks) + " without its end record";
}

std::string Damaged(std::size_t offset, const char* why) {
  return "the recording is damaged at byte " + std::to_string(offset) + ": " + why;
}

}  // namespace

bool SessionReplayer::Open(const char* path, std::string_view programVersion, std::string& error) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!ReadFileBytes(path, kMaxFileBytes, &bytes, &why)) {
    error = "cannot read the recording: " + why;
    return false;
  }
  return Load(std::move(bytes), programVersion, error);
}

bool SessionReplayer::Load(std::vector<std::uint8_t> bytes, std::string_view programVersion, std::string& error) {
  bytes_ = std::move(bytes);
  // Only as many magic bytes as the file has are compared. A file that is a short prefix of the
  // magic is reported as truncated further on, not as a foreign file; an empty file is a foreign
  // file.
  const std::size_t magicBytes = std::min(bytes_.size(), sizeof kSessionMagic);
  if (magicBytes == 0 || std::memcmp(bytes_.data(), kSessionMagic, magicBytes) != 0) {
    error = "not a Tarkvane session recording";
    return false;
  }
  if (bytes_.size() < sizeof kSessionMagic + 2) {
    error = "the recording is truncated: its header is cut short";
    return false;
  }
  const unsigned format = bytes_[sizeof kSessionMagic] | bytes_[sizeof kSessionMagic + 1] << 8;
  if (format != kSessionFormatVersion) {
    error = "the recording has session format " + std::to_string(format) + "; this program reads format " +
            std::to_string(kSessionFormatVersion);
    return false;
  }
  std::size_t position = sizeof kSessionMagic + 2;
  std::string version;
  // The scene is read only when the version name was read; the second ReadName assigns why inside
  // the condition.
  if (const char* why = ReadName(bytes_, position, version); why || (why = ReadName(bytes_, position, scene_))) {
    error = why == kHeaderCut ? "the recording is truncated: its header is cut short" : Damaged(position, why);
    return false;
  }
  if (version != programVersion) {
    error = "the recording was made by Tarkvane version " + version + "; this is version " + std::string(programVersion);
    return false;
  }
  return CheckBody(position, error);
}

// Decodes every entry into slots_ once before the replay, so a damaged or truncated file fails
// here and not partway through.
bool SessionReplayer::CheckBody(std::size_t start, std::string& error) {
  const std::uint8_t* bytes = bytes_.data();
  const std::size_t size = bytes_.size();
  std::uint32_t ticks = 0;
  std::size_t position = start;
  while (position < size) {
    const std::size_t at = position;
    if (bytes[at] == kTickMark) {
      ++ticks;
      ++position;
      continue;
    }
    if (bytes[at] == kEndMark) {
      // Fewer than 12 bytes after the mark leaves the loop and reports the file as truncated.
      if (size - at - 1 < kEndRecordBytes) break;
      std::uint32_t count = 0;
      std::uint64_t sum = 0;
      std::memcpy(&count, bytes + at + 1, sizeof count);
      std::memcpy(&sum, bytes + at + 1 + sizeof count, sizeof sum);
      Fnv1a checksum;
      // Covers everything up to and including the tick count, the same bytes the recorder summed.
      checksum.Add(bytes, at + 1 + sizeof count);
      // The checksum is tested first, so damage anywhere is reported as a checksum mismatch rather
      // than a wrong tick count.
      if (sum != checksum.Value()) {
        error = "the recording is damaged: its checksum does not match";
      } else if (count != ticks) {
        error = Damaged(at, "the tick count does not match");
      } else if (size - at - 1 != kEndRecordBytes) {
        error = Damaged(at + 1 + kEndRecordBytes, "bytes after the end record");
      }
      if (!error.empty()) return false;
      position_ = start;
      bodyEnd_ = at;
      recordedTicks_ = ticks;
      // The check filled slots_; resetting it starts the replay from the all-zero previous answers
      // the recorder began with.
      slots_ = DeltaSlots{};
      return true;
    }
    Call call;
    unsigned index;
    if (const char* why = ApplyAnswerEntry(bytes, size, position, slots_, call, index)) {
      // An entry that ran out of bytes is truncation, not damage.
      error = position >= size ? Truncated(ticks) : Damaged(at, why);
      return false;
    }
  }
  error = Truncated(ticks);
  return false;
}

void SessionReplayer::BeginTick() {
  // Once the replay has diverged, ticks are ignored.
  if (!divergence_.empty()) return;
  if (position_ < bodyEnd_ && bytes_[position_] == kTickMark) {
    ++position_;
    ++tick_;
    return;
  }
  // The end mark is next, so the game ran longer than the recording.
  if (position_ == bodyEnd_) {
    Diverge("the game went on past the recording's last tick");
    return;
  }
  // Otherwise an answer entry is next that the game never asked for in this tick.
  Diverge(std::string("tick ") + std::to_string(tick_) + " ended before the game asked for the recorded " +
          CallName(static_cast<Call>(bytes_[position_] / kCallIndices)));
}

void SessionReplayer::Pass(Call call, unsigned index, bool& ok, void* bytes, std::size_t size) {
  // Diverge is guarded by divergence_.empty(), so only the first divergence reason is kept.
  if (divergence_.empty() && !Upcoming(call)) {
    Diverge(std::string("in tick ") + std::to_string(tick_) + " the game asked for the " + CallName(call) +
            (position_ == bodyEnd_ || bytes_[position_] == kTickMark
                 ? std::string(" after the tick's recorded answers")
                 : std::string(" where the recording has the ") +
                       CallName(static_cast<Call>(bytes_[position_] / kCallIndices))));
  }
  const auto c = static_cast<std::size_t>(call);
  // Reaching this test with no divergence means Upcoming succeeded, so position_ is inside the
  // body and reading its byte is in range.
  if (divergence_.empty() && (index != bytes_[position_] % kCallIndices || size != kAnswerSizes[c])) {
    Diverge(std::string("in tick ") + std::to_string(tick_) + " the game asked for another " + CallName(call));
  }
  // After a divergence the game still gets an answer: all zeros with ok false, and the recording
  // is no longer read.
  if (!divergence_.empty()) {
    ok = false;
    std::memset(bytes, 0, size);
    return;
  }
  Call recorded;
  unsigned recordedIndex;
  // The result is not checked because CheckBody decoded these same bytes in the same order without
  // error.
  ApplyAnswerEntry(bytes_.data(), bodyEnd_, position_, slots_, recorded, recordedIndex);
  // The call and index were just matched against the entry, so this slot holds the answer just
  // decoded.
  const std::uint8_t* answer = slots_.Of(call, index);
  ok = answer[0] != 0;
  std::memcpy(bytes, answer + 1, size);
}

bool SessionReplayer::Upcoming(Call call) const {
  return position_ < bodyEnd_ && bytes_[position_] != kTickMark &&
         bytes_[position_] / kCallIndices == static_cast<std::size_t>(call);
}

void SessionReplayer::Diverge(std::string why) { divergence_ = "the replay left the recording: " + why; }

}  // namespace platform
