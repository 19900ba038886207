// The platform layer's one diagnostic channel: lines about the system (a refused window, a
// missing font, a box that could not be shown) go here instead of straight to standard error,
// so tests can capture them.
#pragma once

namespace platform {

// Receives each finished line, without its newline.
using LogSink = void (*)(const char* line);

// Formats like printf (lines longer than 1023 bytes are cut) and hands the line to the sink.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink (null: standard error again) and returns the previous one.
LogSink SetLogSink(LogSink sink);

}  // namespace platform
