// Matroska's elements nest as (id, size, body); only the path Segment > Tracks > TrackEntry >
// Video > PixelWidth / PixelHeight is followed, every other element is stepped over. Every read
// stays inside the element that holds it, so a malformed file ends the search, never the program.
#include "platform/media/webm_size.h"

namespace platform::media {
namespace {

constexpr std::uint32_t kEbml = 0x1A45DFA3;
constexpr std::uint32_t kSegment = 0x18538067;
constexpr std::uint32_t kTracks = 0x1654AE6B;
constexpr std::uint32_t kTrackEntry = 0xAE;
constexpr std::uint32_t kVideo = 0xE0;
constexpr std::uint32_t kPixelWidth = 0xB0;
constexpr std::uint32_t kPixelHeight = 0xBA;
constexpr std::uint64_t kUnknownSize = ~std::uint64_t{0};

struct Span {
  const std::uint8_t* p;
  const std::uint8_t* end;
};

// A variable-length number: the count of leading zero bits of its first byte gives its length.
// `keepMarker` keeps the length bit (element ids are written with it).
bool ReadVint(Span& s, bool keepMarker, std::uint64_t* value) {
  if (s.p == s.end || *s.p == 0) return false;
  int length = 1;
  while (!(*s.p & (0x80 >> (length - 1)))) ++length;
  if (s.end - s.p < length) return false;
  std::uint64_t v = keepMarker ? *s.p : (*s.p & (0xFF >> length));
  bool allOnes = v == static_cast<std::uint64_t>(0xFF >> length);
  for (int i = 1; i < length; ++i) {
    allOnes = allOnes && s.p[i] == 0xFF;
    v = (v << 8) | s.p[i];
  }
  s.p += length;
  *value = !keepMarker && allOnes ? kUnknownSize : v;
  return true;
}

// The next element's id and body; an unknown size runs to the end of the enclosing span.
bool NextElement(Span& s, std::uint64_t* id, Span* body) {
  std::uint64_t size = 0;
  if (!ReadVint(s, true, id) || !ReadVint(s, false, &size)) return false;
  const auto left = static_cast<std::uint64_t>(s.end - s.p);
  if (size == kUnknownSize) size = left;
  if (size > left) return false;
  *body = {s.p, s.p + size};
  s.p += size;
  return true;
}

std::uint64_t UnsignedOf(Span body) {
  std::uint64_t v = 0;
  for (const std::uint8_t* p = body.p; p != body.end && p - body.p < 8; ++p) v = (v << 8) | *p;
  return v;
}

// The body of the first child with this id.
bool Child(Span s, std::uint32_t wanted, Span* found) {
  std::uint64_t id = 0;
  Span body{};
  while (NextElement(s, &id, &body)) {
    if (id == wanted) {
      *found = body;
      return true;
    }
  }
  return false;
}

bool VideoOfTracks(Span tracks, VideoSize* out) {
  std::uint64_t id = 0;
  Span entry{};
  while (NextElement(tracks, &id, &entry)) {
    Span video{}, width{}, height{};
    if (id != kTrackEntry || !Child(entry, kVideo, &video)) continue;
    if (!Child(video, kPixelWidth, &width) || !Child(video, kPixelHeight, &height)) continue;
    const std::uint64_t w = UnsignedOf(width), h = UnsignedOf(height);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) continue;
    *out = {static_cast<int>(w), static_cast<int>(h)};
    return true;
  }
  return false;
}

}  // namespace

bool ReadWebmSize(const std::uint8_t* data, std::size_t size, VideoSize* out) {
  Span file{data, data + size};
  Span header{}, segment{}, tracks{};
  std::uint64_t id = 0;
  if (!NextElement(file, &id, &header) || id != kEbml) return false;
  if (!Child(file, kSegment, &segment) || !Child(segment, kTracks, &tracks)) return false;
  return VideoOfTracks(tracks, out);
}

}  // namespace platform::media
