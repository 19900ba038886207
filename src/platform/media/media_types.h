// What a video source hands its renderer: the negotiated media type, one sample per frame, the
// result codes of the media layer and the event a finished stream posts.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/core/result.h"

namespace platform::media {

constexpr HRESULT VFW_E_NOT_FOUND = static_cast<HRESULT>(0x80040216u);
constexpr HRESULT VFW_E_CANNOT_RENDER = static_cast<HRESULT>(0x80040218u);
constexpr HRESULT VFW_E_TYPE_NOT_ACCEPTED = static_cast<HRESULT>(0x8004022Au);
constexpr HRESULT VFW_E_UNKNOWN_FILE_TYPE = static_cast<HRESULT>(0x80040240u);
constexpr HRESULT VFW_E_UNSUPPORTED_STREAM = static_cast<HRESULT>(0x80040265u);
// No event is waiting.
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);

// The stream has ended and its last frame was delivered.
constexpr long EC_COMPLETE = 1;

enum class MajorType { kVideo, kAudio };
enum class SubType { kRgb24, kRgb32, kYuv420 };
enum class FormatType { kVideoInfo, kNone };

// The bitmap header of a video format: a negative height means rows top first.
struct VideoInfoHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bitCount = 0;
};

struct MediaType {
  MajorType major = MajorType::kVideo;
  SubType subtype = SubType::kRgb24;
  FormatType formatType = FormatType::kVideoInfo;
  VideoInfoHeader video;
};

// One decoded frame: rows of the negotiated type, first row first, valid during the call only.
struct MediaSample {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::int64_t startTimeUs = 0;
};

}  // namespace platform::media
