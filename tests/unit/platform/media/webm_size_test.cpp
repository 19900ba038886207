// The picture size a WebM file declares: the demo video's first frame as the page's converter
// writes it, hand-built files for each way the track headers can nest, and malformed ones, which
// give no size and are never read beyond their last byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/media/webm_size.h"
#include "support/test_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::media::ReadWebmSize;
using platform::media::VideoSize;

// data/TEXTURE/demo.avi's first frame converted as scripts/web_data.sh converts the video.
constexpr const char* kDemoFrame = "tests/unit/platform/media/demo_frame.webm";
constexpr int kDemoWidth = 192;
constexpr int kDemoHeight = 144;

constexpr std::uint32_t kEbml = 0x1A45DFA3, kDocType = 0x4282, kSegment = 0x18538067, kInfo = 0x1549A966,
                        kVoid = 0xEC, kTracks = 0x1654AE6B, kTrackEntry = 0xAE, kTrackType = 0x83,
                        kVideo = 0xE0, kAudio = 0xE1, kPixelWidth = 0xB0, kPixelHeight = 0xBA,
                        kCluster = 0x1F43B675;

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// An id as written: its bytes from the first non-zero one, the length marker included.
Bytes Id(std::uint32_t id) {
  Bytes out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    if (!out.empty() || (id >> shift) & 0xFF) out.push_back(static_cast<std::uint8_t>(id >> shift));
  }
  return out;
}

// A size in one byte while it fits, else in eight.
Bytes Size(std::uint64_t size) {
  if (size < 0x7F) return {static_cast<std::uint8_t>(0x80 | size)};
  Bytes out{0x01};
  for (int shift = 48; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
  return out;
}

Bytes Element(std::uint32_t id, const Bytes& body) { return Cat({Id(id), Size(body.size()), body}); }
// An element whose size field is given as written.
Bytes Element(std::uint32_t id, const Bytes& size, const Bytes& body) { return Cat({Id(id), size, body}); }

Bytes Uint(std::uint32_t id, std::uint64_t value) {
  Bytes body;
  for (int shift = 56; shift >= 0; shift -= 8) {
    if (!body.empty() || (value >> shift) & 0xFF || shift == 0) body.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  return Element(id, body);
}

Bytes Header() { return Element(kEbml, Element(kDocType, {'w', 'e', 'b', 'm'})); }
Bytes VideoTrack(std::uint64_t width, std::uint64_t height) {
  return Element(kTrackEntry, Cat({Uint(kTrackType, 1), Element(kVideo, Cat({Uint(kPixelWidth, width), Uint(kPixelHeight, height)}))}));
}
Bytes AudioTrack() { return Element(kTrackEntry, Cat({Uint(kTrackType, 2), Element(kAudio, Uint(0xB5, 48000))})); }
Bytes File(const Bytes& segmentBody) { return Cat({Header(), Element(kSegment, segmentBody)}); }
Bytes FileWithTracks(std::initializer_list<Bytes> entries) { return File(Element(kTracks, Cat(entries))); }

const Bytes kUnknownSize8{0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The size read, or {0, 0} for none; the bytes are copied to a block of their own exact size, so
// that a read past the end is the sanitizer's to see.
VideoSize SizeOf(const Bytes& bytes) {
  const Bytes exact(bytes);
  VideoSize size;
  if (!ReadWebmSize(exact.data(), exact.size(), &size)) return {0, 0};
  EXPECT_GT(size.width, 0);
  EXPECT_GT(size.height, 0);
  return size;
}

TEST(WebmSize, ReadsTheConvertedDemoVideo) {
  const Bytes bytes = test_files::Read(kDemoFrame);
  ASSERT_FALSE(bytes.empty()) << kDemoFrame;
  const VideoSize size = SizeOf(bytes);
  EXPECT_EQ(size.width, kDemoWidth);
  EXPECT_EQ(size.height, kDemoHeight);
}

// The segment declares its size, so no part of the file short of all of it gives a size.
TEST(WebmSize, EveryCutOfTheDemoVideoGivesNone) {
  const Bytes bytes = test_files::Read(kDemoFrame);
  ASSERT_FALSE(bytes.empty()) << kDemoFrame;
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const VideoSize size = SizeOf(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
    ASSERT_EQ(size.width, 0) << "cut at " << length;
  }
}

// A segment of unknown size runs to the end of the file: a cut gives the size once the height is
// in, and never a wrong one.
TEST(WebmSize, CutsOfAStreamedFileGiveTheSizeOrNone) {
  const Bytes cluster = Element(kCluster, Bytes(40, 0x55));
  const Bytes bytes =
      Cat({Header(), Element(kSegment, kUnknownSize8, Cat({Element(kTracks, VideoTrack(640, 480)), cluster}))});
  int found = 0;
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    const VideoSize size = SizeOf(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
    if (size.width == 0) continue;
    ++found;
    EXPECT_EQ(size.width, 640) << "cut at " << length;
    EXPECT_EQ(size.height, 480) << "cut at " << length;
  }
  // Tracks has a size: only the cuts from its end on find it.
  EXPECT_EQ(found, static_cast<int>(cluster.size()) + 1);
}

struct WebmCase {
  const char* name;
  Bytes bytes;
  int width;  // 0: no size
  int height;
};

void PrintTo(const WebmCase& c, std::ostream* os) { *os << c.name; }

class WebmSizeTest : public ::testing::TestWithParam<WebmCase> {};

TEST_P(WebmSizeTest, ReadsTheFirstVideoTrackOrNone) {
  const WebmCase& c = GetParam();
  const VideoSize size = SizeOf(c.bytes);
  EXPECT_EQ(size.width, c.width);
  EXPECT_EQ(size.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebmSizeTest,
    ::testing::Values(
        WebmCase{"Minimal", FileWithTracks({VideoTrack(640, 480)}), 640, 480},
        WebmCase{"ElementsBeforeTheTracks",
                 File(Cat({Element(kVoid, Bytes(200, 0)), Element(kInfo, Uint(0x2AD7B1, 1000000)),
                           Element(kTracks, VideoTrack(1920, 1080))})),
                 1920, 1080},
        WebmCase{"AudioTrackFirst", FileWithTracks({AudioTrack(), VideoTrack(320, 240)}), 320, 240},
        WebmCase{"FirstVideoTrackWithoutHeight",
                 FileWithTracks({Element(kTrackEntry, Element(kVideo, Uint(kPixelWidth, 800))), VideoTrack(32, 16)}),
                 32, 16},
        WebmCase{"WidestSide", FileWithTracks({VideoTrack(65535, 1)}), 65535, 1},
        WebmCase{"UnknownSizeSegment", Cat({Header(), Element(kSegment, {0xFF}, Element(kTracks, VideoTrack(64, 48)))}),
                 64, 48},
        WebmCase{"UnknownSizeSegmentInEightBytes",
                 Cat({Header(), Element(kSegment, kUnknownSize8, Element(kTracks, VideoTrack(64, 48)))}), 64, 48},
        WebmCase{"UnknownSizeTracks", File(Element(kTracks, {0xFF}, VideoTrack(64, 48))), 64, 48},
        WebmCase{"Empty", {}, 0, 0},
        WebmCase{"HeaderOnly", Header(), 0, 0},
        WebmCase{"NotEbml", Element(kSegment, Element(kTracks, VideoTrack(64, 48))), 0, 0},
        WebmCase{"NoTracks", File(Element(kInfo, Uint(0x2AD7B1, 1000000))), 0, 0},
        WebmCase{"NoVideoTrack", FileWithTracks({AudioTrack()}), 0, 0},
        WebmCase{"TrackWithoutSizes", FileWithTracks({Element(kTrackEntry, Element(kVideo, {}))}), 0, 0},
        WebmCase{"ZeroWidth", FileWithTracks({VideoTrack(0, 480)}), 0, 0},
        WebmCase{"WidthWithoutDigits",
                 FileWithTracks({Element(kTrackEntry, Element(kVideo, Cat({Element(kPixelWidth, {}), Uint(kPixelHeight, 9)})))}),
                 0, 0},
        WebmCase{"SideTooLarge", FileWithTracks({VideoTrack(65536, 480)}), 0, 0},
        WebmCase{"SideOfEightBytes", FileWithTracks({VideoTrack(~std::uint64_t{0} - 1, 480)}), 0, 0},
        WebmCase{"ZeroSizeSegment", Cat({Header(), Element(kSegment, {0x80}, {}), Element(kTracks, VideoTrack(64, 48))}),
                 0, 0},
        WebmCase{"ZeroSizeTracks", File(Cat({Element(kTracks, {0x80}, {}), VideoTrack(64, 48)})), 0, 0},
        WebmCase{"SegmentLargerThanTheFile",
                 Cat({Header(), Element(kSegment, Size(1000), Element(kTracks, VideoTrack(64, 48)))}), 0, 0},
        WebmCase{"HeightLargerThanItsVideo",
                 FileWithTracks({Element(kTrackEntry, Element(kVideo, Cat({Uint(kPixelWidth, 64), Id(kPixelHeight),
                                                                           Size(4), Bytes{0x30}})))}),
                 0, 0},
        WebmCase{"SizeBeyondAnyFile",
                 Cat({Header(), Element(kSegment, {0x01, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE},
                                        Element(kTracks, VideoTrack(64, 48)))}),
                 0, 0},
        WebmCase{"IdOfNoLength", Cat({Header(), Bytes{0x00, 0x81, 0x00}}), 0, 0},
        WebmCase{"SizeOfNoLength", Cat({Header(), Id(kSegment), Bytes{0x00}, Element(kTracks, VideoTrack(64, 48))}), 0,
                 0}),
    [](const ::testing::TestParamInfo<WebmCase>& info) { return std::string(info.param.name); });

}  // namespace
