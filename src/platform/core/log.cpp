// The log channel: standard error unless a sink was set.
#include "platform/core/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "platform/core/format.h"

namespace platform {
namespace {

void ToStandardError(const char* line) { std::fprintf(stderr, "%s\n", line); }

std::atomic<LogSink> gSink{ToStandardError};

}  // namespace

void Log(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  const Formatted formatted = FormatInto(line, format, args);
  va_end(args);
  if (formatted.failed) return;
  gSink.load()(line);
}

LogSink SetLogSink(LogSink sink) { return gSink.exchange(sink ? sink : ToStandardError); }

}  // namespace platform
