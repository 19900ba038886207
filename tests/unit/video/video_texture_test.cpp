// The video texture without playback: the frame copies, the renderer's media-type check,
// texture creation and one frame's copy on a recording device, the error box, files that must
// fail cleanly (missing, not a video, truncated, hostile) with nothing left registered, the
// codecs that play, and a video beyond the table's six.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gfx/release_and_clear.h"
#include "platform/core/log.h"
#include "platform/media/media_types.h"
#include "support/box_recorder.h"
#include "support/log_recorder.h"
#include "support/recording_manager.h"
#include "support/test_files.h"
#include "support/test_videos.h"
#include "video/frame_copy.h"
#include "video/texture_renderer.h"
#include "video/video_error.h"
#include "video/video_texture.h"

namespace {

using platform::media::FormatType;
using platform::media::MajorType;
using platform::media::MediaSample;
using platform::media::MediaType;
using platform::media::SubType;

constexpr std::uint8_t kUntouched = 0xCD;

// A frame of distinct pixels with 4-byte padded rows, as a decoder delivers it.
std::vector<std::uint8_t> PatternFrame(int width, int height, int pitch) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(pitch) * height, 0);
  std::mt19937 random(static_cast<unsigned>(width * 1000 + height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width * 3; ++x) bytes[static_cast<std::size_t>(y) * pitch + x] = static_cast<std::uint8_t>(random());
  }
  return bytes;
}

std::uint32_t ExpectedX8R8G8B8(const std::uint8_t* bgr) {
  return 0xFF000000u | static_cast<std::uint32_t>(bgr[2]) << 16 | static_cast<std::uint32_t>(bgr[1]) << 8 | bgr[0];
}

std::uint16_t ExpectedA1R5G5B5(const std::uint8_t* bgr) {
  return static_cast<std::uint16_t>(0x8000 | (bgr[2] >> 3) << 10 | (bgr[1] >> 3) << 5 | bgr[0] >> 3);
}

MediaType VideoType(std::int32_t width, std::int32_t height) {
  return {MajorType::kVideo, SubType::kRgb24, FormatType::kVideoInfo, {width, height, 24}};
}

// The committed AVI seeds of the video fuzz target, small and hostile alike.
std::string CorpusVideo(const char* name) { return std::string("fuzz/corpus/video/") + name; }

// The colour of one texel, read under the texture's lock.
std::uint32_t Texel(platform::gfx::Texture* texture, int x, int y) {
  D3DLOCKED_RECT locked{};
  if (FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return 0;
  std::uint32_t texel = 0;
  std::memcpy(&texel, static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, sizeof texel);
  texture->UnlockRect(0);
  return texel;
}

bool NearColour(std::uint32_t argb, std::uint32_t rgb) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>(argb >> shift & 0xFF) - static_cast<int>(rgb >> shift & 0xFF)) > 16) return false;
  }
  return true;
}

}  // namespace

// Every pixel of every row converted, rows kept in order, nothing written past the video's width:
// widths with each remainder of the groups of four, and the wide ones of the edge cases.
TEST(FrameCopy, ConvertsEveryPixelAndWritesNothingBeyondTheVideo) {
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {2, 3}, {3, 2}, {4, 1}, {5, 2}, {7, 3}, {320, 240}, {322, 240}};
  for (const auto& size : sizes) {
    const int pitch = (size.width * 3 + 3) & ~3;
    const std::vector<std::uint8_t> frame = PatternFrame(size.width, size.height, pitch);
    const int wide = size.width * 4 + 8, narrow = size.width * 2 + 6;  // room past each row
    std::vector<std::uint8_t> x8(static_cast<std::size_t>(wide) * size.height, kUntouched);
    std::vector<std::uint8_t> a1(static_cast<std::size_t>(narrow) * size.height, kUntouched);
    CopyFrameToX8R8G8B8(frame.data(), size.width, size.height, pitch, x8.data(), wide);
    CopyFrameToA1R5G5B5(frame.data(), size.width, size.height, pitch, a1.data(), narrow);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const std::uint8_t* bgr = &frame[static_cast<std::size_t>(y) * pitch + x * 3];
        std::uint32_t word;
        std::uint16_t half;
        std::memcpy(&word, &x8[static_cast<std::size_t>(y) * wide + x * 4], 4);
        std::memcpy(&half, &a1[static_cast<std::size_t>(y) * narrow + x * 2], 2);
        ASSERT_EQ(word, ExpectedX8R8G8B8(bgr)) << size.width << "x" << size.height << " at " << x << "," << y;
        ASSERT_EQ(half, ExpectedA1R5G5B5(bgr)) << size.width << "x" << size.height << " at " << x << "," << y;
      }
      for (int b = size.width * 4; b < wide; ++b) ASSERT_EQ(x8[static_cast<std::size_t>(y) * wide + b], kUntouched);
      for (int b = size.width * 2; b < narrow; ++b) ASSERT_EQ(a1[static_cast<std::size_t>(y) * narrow + b], kUntouched);
    }
  }
}

TEST(FrameCopy, OnePixelInBothFormats) {
  const std::uint8_t bgr[4] = {0x10, 0x20, 0x30, 0};
  std::uint32_t word = 0;
  std::uint16_t half = 0;
  CopyFrameToX8R8G8B8(bgr, 1, 1, 4, reinterpret_cast<std::uint8_t*>(&word), 4);
  CopyFrameToA1R5G5B5(bgr, 1, 1, 4, reinterpret_cast<std::uint8_t*>(&half), 2);
  EXPECT_EQ(word, 0xFF302010u);
  EXPECT_EQ(half, 0x9882);
}

TEST(TextureRenderer, AcceptsOnly24BitRgbVideoWithAVideoInfoFormat) {
  HRESULT hr = E_FAIL;
  CTextureRenderer renderer(&hr, nullptr, nullptr);
  EXPECT_EQ(hr, S_OK);
  const struct {
    const char* what;
    MediaType type;
    HRESULT expected;
  } cases[] = {
      {"RGB24 video", VideoType(320, 240), S_OK},
      {"no format block", {MajorType::kVideo, SubType::kRgb24, FormatType::kNone, {320, 240, 24}}, E_INVALIDARG},
      {"RGB32 video", {MajorType::kVideo, SubType::kRgb32, FormatType::kVideoInfo, {320, 240, 32}}, E_FAIL},
      {"YUV video", {MajorType::kVideo, SubType::kYuv420, FormatType::kVideoInfo, {320, 240, 12}}, E_FAIL},
      {"audio", {MajorType::kAudio, SubType::kRgb24, FormatType::kVideoInfo, {320, 240, 24}}, E_FAIL},
  };
  for (const auto& c : cases) EXPECT_EQ(renderer.CheckMediaType(&c.type), c.expected) << c.what;
  EXPECT_EQ(renderer.CheckMediaType(nullptr), E_POINTER);
}

TEST(TextureRenderer, TakesTheFirstFreeOfSixteenSlotsAndLeavesItWhenDeleted) {
  HRESULT hr = S_OK;
  std::vector<std::unique_ptr<CTextureRenderer>> renderers;
  for (int i = 0; i < CTextureRenderer::kMaxRenderers + 1; ++i) {
    renderers.push_back(std::make_unique<CTextureRenderer>(&hr, nullptr, nullptr));
  }
  EXPECT_EQ(renderers[15]->GetIndex(), 15);
  EXPECT_EQ(renderers[16]->GetIndex(), -1);  // the table is full
  renderers[3].reset();
  EXPECT_EQ(CTextureRenderer::Get(3), nullptr);
  renderers.push_back(std::make_unique<CTextureRenderer>(&hr, nullptr, nullptr));
  EXPECT_EQ(renderers.back()->GetIndex(), 3);
}

class VideoTextureTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    RecordingManagerTest::SetUp();
    StartManagerWithoutSceneQuietly();
  }
  void TearDown() override {
    ReleaseAndClear(texture_);
    CVideoTexture::ReleaseAll();
    RecordingManagerTest::TearDown();
  }
  // The renderer connected to a video of this size, as the graph connects it.
  std::unique_ptr<CTextureRenderer> Connect(std::int32_t width, std::int32_t height, HRESULT* hr) {
    HRESULT made = E_FAIL;
    auto renderer = std::make_unique<CTextureRenderer>(&made, &texture_, device_);
    const MediaType type = VideoType(width, height);
    *hr = renderer->SetMediaType(&type);
    return renderer;
  }
  static bool NothingRegistered() {
    for (int i = 0; i < CVideoTexture::kMaxVideos; ++i) {
      if (CVideoTexture::Get(i)) return false;
    }
    for (int i = 0; i < CTextureRenderer::kMaxRenderers; ++i) {
      if (CTextureRenderer::Get(i)) return false;
    }
    return true;
  }

  platform::gfx::Texture* texture_ = nullptr;
};

// The texture's size, usage and pool from the video size and the device's capabilities; the pitch
// of the video's rows.
TEST_F(VideoTextureTest, CreatesTheTextureForTheVideoSizeAndTheDevice) {
  const struct {
    std::int32_t width, height;
    bool powersOfTwo, dynamicOffered;
    const char* created;
    std::int32_t pitch;
  } cases[] = {
      {320, 240, false, true, "CreateTexture(320,240,1,DYNAMIC,X8R8G8B8,DEFAULT)", 960},
      {320, -240, false, true, "CreateTexture(320,240,1,DYNAMIC,X8R8G8B8,DEFAULT)", 960},  // rows top first
      {322, 240, false, true, "CreateTexture(322,240,1,DYNAMIC,X8R8G8B8,DEFAULT)", 968},
      {322, 240, true, true, "CreateTexture(512,256,1,DYNAMIC,X8R8G8B8,DEFAULT)", 968},
      {322, 240, false, false, "CreateTexture(322,240,1,0,X8R8G8B8,MANAGED)", 968},
  };
  for (const auto& c : cases) {
    device_->caps.TextureCaps = c.powersOfTwo ? D3DPTEXTURECAPS_POW2 : 0;
    device_->caps.Caps2 = c.dynamicOffered ? D3DCAPS2_DYNAMICTEXTURES : 0;
    log_->clear();
    HRESULT hr = E_FAIL;
    const auto renderer = Connect(c.width, c.height, &hr);
    ASSERT_EQ(hr, S_OK) << c.created;
    EXPECT_NE(std::find(log_->begin(), log_->end(), c.created), log_->end()) << testing::PrintToString(*log_);
    EXPECT_EQ(renderer->GetVideoWidth(), c.width);
    EXPECT_EQ(renderer->GetVideoHeight(), 240);
    EXPECT_EQ(renderer->GetVideoPitch(), c.pitch);
    EXPECT_EQ(renderer->IsDynamic(), c.dynamicOffered);
    EXPECT_EQ(renderer->GetTextureFormat(), D3DFMT_X8R8G8B8);
    ReleaseAndClear(texture_);
  }
}

// On a power-of-two device only the top-left video-sized part is written, the sample's first row
// into the texture's first row; the lock discards on a dynamic texture.
TEST_F(VideoTextureTest, CopiesAFrameIntoTheTopLeftOfALargerTexture) {
  device_->caps.TextureCaps = D3DPTEXTURECAPS_POW2;
  device_->RestartLabels();
  HRESULT hr = E_FAIL;
  const auto renderer = Connect(322, 240, &hr);
  ASSERT_EQ(hr, S_OK);
  const std::vector<std::uint8_t> frame = PatternFrame(322, 240, 968);
  const MediaSample sample{frame.data(), frame.size(), 0};
  log_->clear();
  ASSERT_EQ(renderer->DoRenderSample(&sample), S_OK);
  EXPECT_NE(std::find(log_->begin(), log_->end(), "tex1.LockRect(0,DISCARD)"), log_->end())
      << testing::PrintToString(*log_);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture_->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
  for (int y = 0; y < 256; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch);
    for (int x = 0; x < 512; ++x) {
      const std::uint32_t expected = x < 322 && y < 240 ? ExpectedX8R8G8B8(&frame[y * 968 + x * 3]) : 0;
      ASSERT_EQ(row[x], expected) << x << "," << y;
    }
  }
  texture_->UnlockRect(0);
}

// A device that gives A1R5G5B5 gets 16-bit pixels; one that gives another format is refused with
// its box.
TEST_F(VideoTextureTest, HandlesA1R5G5B5AndRefusesOtherFormats) {
  device_->createdFormat = D3DFMT_A1R5G5B5;
  HRESULT hr = E_FAIL;
  auto renderer = Connect(2, 1, &hr);
  ASSERT_EQ(hr, S_OK);
  const std::uint8_t frame[8] = {0x10, 0x20, 0x30, 0xF8, 0x00, 0xF8, 0, 0};
  const MediaSample sample{frame, sizeof frame, 0};
  ASSERT_EQ(renderer->DoRenderSample(&sample), S_OK);
  D3DLOCKED_RECT locked{};
  texture_->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
  const auto* pixels = static_cast<const std::uint16_t*>(locked.pBits);
  EXPECT_EQ(pixels[0], 0x9882);
  EXPECT_EQ(pixels[1], 0xFC1F);
  texture_->UnlockRect(0);
  renderer.reset();
  ReleaseAndClear(texture_);

  device_->createdFormat = D3DFMT_R5G6B5;
  const BoxRecorder boxes;
  renderer = Connect(2, 1, &hr);
  EXPECT_EQ(hr, platform::media::VFW_E_TYPE_NOT_ACCEPTED);
  EXPECT_EQ(boxes.Lines(), "[DirectShow Texture3D9 Sample] Texture is format we can't handle! Format = 0x17\n");
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
}

// Connecting again replaces the texture: the first one loses the slot's and the renderer's
// references, so nothing is left holding it but whoever took one of their own.
TEST_F(VideoTextureTest, ConnectingAgainReleasesTheFirstTexture) {
  HRESULT hr = E_FAIL;
  const auto renderer = Connect(64, 48, &hr);
  ASSERT_EQ(hr, S_OK);
  platform::gfx::Texture* const first = texture_;
  first->AddRef();
  const MediaType larger = VideoType(128, 96);
  ASSERT_EQ(renderer->SetMediaType(&larger), S_OK);
  EXPECT_NE(texture_, first);
  EXPECT_EQ(first->Release(), 0u);
}

// A sample shorter than the connected size is refused instead of read past its end.
TEST_F(VideoTextureTest, RefusesSamplesWithoutATextureOrTooShort) {
  HRESULT hr = E_FAIL;
  CTextureRenderer unconnected(&hr, &texture_, device_);
  const std::uint8_t frame[12] = {};
  const MediaSample sample{frame, sizeof frame, 0};
  EXPECT_EQ(unconnected.DoRenderSample(nullptr), E_POINTER);
  EXPECT_EQ(unconnected.DoRenderSample(&sample), E_UNEXPECTED);
  const auto renderer = Connect(4, 2, &hr);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(renderer->DoRenderSample(&sample), E_FAIL);  // 4 x 2 needs 24 bytes
}

TEST(VideoError, CutsTheTextAt1023Characters) {
  const BoxRecorder boxes;
  const std::string longText(2000, 'x');
  ShowVideoError("%s", longText.c_str());
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, longText.substr(0, 1023));
  EXPECT_EQ(boxes.boxes()[0].caption, "DirectShow Texture3D9 Sample");
  EXPECT_EQ(boxes.boxes()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
}

// Files that cannot play: one box with the failing step, E_FAIL, the slot left empty, nothing
// registered and no worker left (the sanitizer build runs this too).
TEST_F(VideoTextureTest, FilesThatCannotPlayFailCleanlyWithTheirBox) {
  const std::string video = test_videos::WriteSolidColours("whole.avi", 64, 48, 10, {0xFF0000, 0x00FF00, 0x0000FF});
  ASSERT_FALSE(video.empty());
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(video));
  std::FILE* file = std::fopen(video.c_str(), "rb");
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::fclose(file);
  std::vector<std::uint8_t> noise(4096);
  std::mt19937 generator(7);
  for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>(generator());
  // Cut where the frames begin, and in the middle of the first frame; random bytes after the
  // RIFF tag.
  const std::string movi = "movi";
  const auto frames = static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), movi.begin(), movi.end()) - bytes.begin()) + 4;
  ASSERT_LT(frames + 8, bytes.size());
  const std::size_t firstFrameSize = bytes[frames + 4] | bytes[frames + 5] << 8;
  std::vector<std::uint8_t> riffNoise(noise);
  std::memcpy(riffNoise.data(), bytes.data(), 12);
  const std::string headerOnly = test_files::Write("header.avi", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + frames));
  const std::string halfFrame =
      test_files::Write("half_frame.avi", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + frames + 8 + firstFrameSize / 2));
  const std::string random = test_files::Write("random.avi", noise);
  const std::string riffRandom = test_files::Write("riff_random.avi", riffNoise);
  const std::string empty = test_files::Write("empty.avi", std::string());
  const std::string text = test_files::Write("text.avi", std::string("#EXTM3U\nfile:///etc/passwd\n"));
  const std::string folder = (test_files::ScratchDir() / "folder.avi").string();
  std::filesystem::create_directories(folder);

  const std::string kNotFound =
      "Could not add source filter to graph!  (hr==VFW_E_NOT_FOUND)\r\n\r\n"
      "This sample reads a media file from your windows directory.\r\n"
      "This file is missing from this machine.";
  const struct {
    std::string path;
    std::string boxStart;  // the box's text, or its start when the result code may vary
  } cases[] = {
      {"data/TEXTURE/missing.avi", kNotFound},
      {folder, kNotFound},
      {empty, "Could not add source filter to graph!  hr=0x"},
      {random, "Could not add source filter to graph!  hr=0x"},
      {text, "Could not add source filter to graph!  hr=0x"},
      {riffRandom, "Could not find output pin!  hr=0x80040265"},
      {headerOnly, "Could not render source output pin!  hr=0x80040218"},
      {halfFrame, "Could not render source output pin!  hr=0x80040218"},
  };
  for (const auto& c : cases) {
    const BoxRecorder boxes;
    const HRESULT hr = LoadVideoTexture(c.path.c_str(), &texture_, device_);
    EXPECT_EQ(hr, E_FAIL) << c.path;
    ASSERT_EQ(boxes.boxes().size(), 1u) << c.path << "\n" << boxes.Lines();
    EXPECT_EQ(boxes.boxes()[0].caption, "DirectShow Texture3D9 Sample") << c.path;
    EXPECT_EQ(boxes.boxes()[0].text.substr(0, c.boxStart.size()), c.boxStart) << c.path;
    EXPECT_EQ(boxes.boxes()[0].flags, platform::MB_OK | platform::MB_ICONERROR) << c.path;
    EXPECT_EQ(texture_, nullptr) << c.path;
    EXPECT_TRUE(NothingRegistered()) << c.path;
  }
}

// Headers that declare a frame far beyond any texture, and codecs the engine does not play, are
// refused before a decoder opens (FFmpeg would size its buffers from the declared frame: these
// took seconds to minutes and up to 6 GB before failing), each with its reason. The device is
// the Direct3D 9 device's, named by no argument.
TEST_F(VideoTextureTest, RefusesHostileVideosBeforeTheyDecodeSayingWhy) {
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"declared_16000_snow.avi", "the codec snow is not one videos are played with"},
      {"declared_16000_zmbv.avi", "the codec zmbv is not one videos are played with"},
      {"declared_16000_cinepak.avi", "the codec cinepak is not one videos are played with"},
      {"declared_16000_utvideo.avi", "the codec utvideo is not one videos are played with"},
      {"declared_16000_mpeg4.avi", "the declared frame of 16000x16000 is outside 1 to 4096 pixels a side"},
  };
  constexpr const char* kRenderFailed = "Could not render source output pin!  hr=0x80040218\n";
  for (const auto& c : cases) {
    const LogRecorder log;
    const BoxRecorder boxes;
    EXPECT_EQ(LoadVideoTexture(CorpusVideo(c.file).c_str(), &texture_), E_FAIL) << c.file;
    EXPECT_EQ(boxes.Lines(), std::string("[DirectShow Texture3D9 Sample] ") + kRenderFailed) << c.file;
    const std::string line = std::string(c.file) + ": " + c.reason + "\n";
    EXPECT_NE(log.All().find(line), std::string::npos) << c.file << "\n" << log.All();
    EXPECT_EQ(texture_, nullptr) << c.file;
    EXPECT_TRUE(NothingRegistered()) << c.file;
  }
}

// The codecs that stay open: MPEG-4 Part 2, Motion JPEG and uncompressed frames.
TEST_F(VideoTextureTest, PlaysTheCodecsVideosAreMadeWith) {
  for (const char* file : {"mpeg4_32x32.avi", "mjpeg_32x32.avi", "rawvideo_32x32.avi"}) {
    log_->clear();
    ASSERT_EQ(LoadVideoTexture(CorpusVideo(file).c_str(), &texture_), S_OK) << file;
    EXPECT_NE(std::find(log_->begin(), log_->end(), "CreateTexture(32,32,1,DYNAMIC,X8R8G8B8,DEFAULT)"), log_->end())
        << file;
    CVideoTexture::ReleaseAll();
    ReleaseAndClear(texture_);
  }
}

// Beyond the six of the table a video plays all the same, outside it: ReleaseAll leaves it, and
// the process exit stops and frees it.
TEST_F(VideoTextureTest, ASeventhVideoPlaysOutsideTheTableUntilTheExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = test_videos::WriteSolidColours("seventh.avi", 16, 16, 10, {0x3060A0});
  ASSERT_FALSE(path.empty());
  EXPECT_EXIT(
      {
        platform::gfx::Texture* textures[CVideoTexture::kMaxVideos + 1] = {};
        for (platform::gfx::Texture*& texture : textures) {
          if (FAILED(LoadVideoTexture(path.c_str(), &texture))) std::exit(1);
        }
        for (int i = 0; i < 300 && !NearColour(Texel(textures[6], 8, 8), 0x3060A0); ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!NearColour(Texel(textures[6], 8, 8), 0x3060A0)) std::exit(2);
        CVideoTexture::ReleaseAll();
        for (platform::gfx::Texture*& texture : textures) ReleaseAndClear(texture);
        StopManager();
        ReleaseAllTextures();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}
