// The video error box: one fixed buffer, the fixed caption, the error icon.
#include "video/video_error.h"

#include <cstdarg>

#include "platform/core/format.h"
#include "platform/window/message_box.h"

void ShowVideoError(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  platform::FormatInto(text, format, args);
  va_end(args);
  platform::MessageBox(text, kVideoErrorCaption, platform::MB_OK | platform::MB_ICONERROR);
}
