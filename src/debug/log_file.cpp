// Log file writes and the viewer hand-off.
#include "debug/log_file.h"

#include <cstdarg>

#include "platform/core/format.h"
#include "platform/window/message_box.h"
#include "platform/fs/data_root.h"
#include "platform/fs/opener.h"
#include "platform/fs/path.h"

namespace {
constexpr const char* kTitle = "Tarkvane!! ver1.01";

void ShowOpenFailure() {
  platform::MessageBox("TXT LOAD ERROR !!", kTitle, platform::MB_OK | platform::MB_ICONINFORMATION);
}
}  // namespace

// Close comes first so a reopen never keeps the earlier handle; a null path reuses the remembered
// one, and with none remembered the call fails without a box.
HRESULT CLogFile::Open(const char* path) {
  Close();
  if (path) path_ = path;
  if (!path_) return E_FAIL;
  file_ = platform::OpenFile(path_, "w+");
  if (file_) return S_OK;
  ShowOpenFailure();
  return E_FAIL;
}

void CLogFile::Close() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
}

void CLogFile::Print(const char* format, ...) {
  if (!file_) return;
  // The header's 255-character limit comes from this buffer, which holds the formatted text before
  // it reaches the file.
  char text[256];
  va_list args;
  va_start(args, format);
  platform::FormatInto(text, format, args);
  va_end(args);
  std::fputs(text, file_);
}

void CLogFile::Show() {
  const bool wasOpen = file_ != nullptr;
  // Closing before the hand-off pushes buffered text to disk, so the viewer sees everything
  // printed so far.
  Close();
  if (path_) platform::OpenForViewing(platform::ResolvePath(platform::WritableDataPath(path_)));
  if (!wasOpen) return;
  // Append mode continues after what was shown; a file that was closed before the call stays
  // closed.
  file_ = platform::OpenFile(path_, "a+");
  if (!file_) ShowOpenFailure();
}

void DebugMessageBox(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  platform::FormatInto(text, format, args);
  va_end(args);
  platform::MessageBox(text, kTitle, platform::MB_OK | platform::MB_ICONWARNING);
}
