// Standard output is shared with the rest of the process (and with standard error under 2>&1),
// so its own open file description is never made non-blocking: a pipe or terminal is opened
// anew, as a description of its own, through /proc. A regular file is duplicated instead:
// writing it never waits, and a duplicate keeps the shared (append) position.
#include "platform/core/console.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"

namespace platform {
namespace {

// A new description of standard output that never waits. Fails with ENXIO for a pipe whose
// reader is gone.
int ReopenNonBlocking() {
  return open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// The write runs with SIGPIPE blocked and a SIGPIPE it raised is taken back, so a reader that
// went away costs the process nothing, while the signal's disposition, which the process and
// its children share, stays as it was.
ssize_t WriteWithoutSigpipe(int handle, const char* text, std::size_t length) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const ssize_t written = write(handle, text, length);
  if (written < 0 && errno == EPIPE && !sigismember(&previous, SIGPIPE)) {
    const timespec now{};
    sigtimedwait(&pipeSignal, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return written;
}

}  // namespace

bool Console::Open() {
  if (IsOpen()) return true;
  struct stat output;
  if (fstat(STDOUT_FILENO, &output) != 0) return false;
  socket_ = S_ISSOCK(output.st_mode);
  const bool mayWait = S_ISFIFO(output.st_mode) || isatty(STDOUT_FILENO);
  handle_ = mayWait ? ReopenNonBlocking() : fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  if (handle_ < 0) Log("console: standard output cannot be opened: %s", std::strerror(errno));
  return IsOpen();
}

bool Console::Write(const char* text, std::size_t length) const {
  if (!IsOpen()) return false;
  const ssize_t written = socket_ ? send(handle_, text, length, MSG_DONTWAIT | MSG_NOSIGNAL)
                                  : WriteWithoutSigpipe(handle_, text, length);
  return written == static_cast<ssize_t>(length);
}

void Console::Close() {
  if (!IsOpen()) return;
  close(handle_);
  handle_ = -1;
}

}  // namespace platform
