// The session file: a header naming the format, the program version and the scene, then per
// tick the answers the game was given, each coded as the bytes that changed since the previous
// answer of the same call, and an end record with the tick count and a checksum.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr std::uint8_t kSessionMagic[8] = {'T', 'K', 'V', 'S', 'E', 'S', 'S', 0x1A};
inline constexpr std::uint16_t kSessionFormatVersion = 1;
// Longest program version or scene name a header may carry.
inline constexpr std::size_t kSessionNameMax = 32;

// Every call whose answer the game depends on. The numbers are part of the format.
enum class Call : std::uint8_t {
  Open,         // index: the device kind
  IsWindow,
  FocusSerial,
  Keyboard,
  Mouse,
  Joystick,
  Controller,   // index: the user index
  Cursor,
  ClientArea,
  TimeSeed,
  BoxAnswer,
  Message,      // a window message the loop took
  Count
};

inline constexpr std::size_t kCallCount = static_cast<std::size_t>(Call::Count);
// Indices per call: an entry's first byte is call * kCallIndices + index.
inline constexpr unsigned kCallIndices = 4;

// Bytes of each call's answer after its success byte.
inline constexpr std::size_t kAnswerSizes[kCallCount] = {0, 0, 4, 256, 20, 272, 16, 8, 24, 4, 4, 20};
inline constexpr unsigned kCallIndexLimits[kCallCount] = {3, 1, 1, 1, 1, 1, 4, 1, 1, 1, 1, 1};
// The success byte and the largest answer.
inline constexpr std::size_t kAnswerMax = 1 + 272;

// Entry bytes that are not answers.
inline constexpr std::uint8_t kTickMark = 0xF0;
inline constexpr std::uint8_t kEndMark = 0xFF;

inline constexpr const char* CallName(Call call) {
  constexpr const char* kNames[kCallCount] = {"device open",  "window check", "focus",         "keyboard",
                                              "mouse",        "joystick",     "controller",    "cursor",
                                              "client area",  "time seed",    "message box",   "window message"};
  return call < Call::Count ? kNames[static_cast<std::size_t>(call)] : "unknown call";
}

}  // namespace platform
