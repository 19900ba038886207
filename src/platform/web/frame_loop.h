// The browser's way of running a game: no loop of its own may block the page, so the page's
// frame callback runs it a frame at a time.
#pragma once
#include <cstdint>

namespace platform::web {

// Calls `frame` from every animation frame of the page until it returns false; returns at once.
void RunOnFrames(bool (*frame)(void* context), void* context);

// The time the page's current animation frame began, on the clock TimeGetTimeMicroseconds reads.
// Frames a display period apart are a period apart by it, however late their callbacks run.
std::uint32_t FrameTimeMicroseconds();

// Replaces the page's picture with a note that the game has ended, and with what exit code.
void ShowEnded(int exitCode);

}  // namespace platform::web
