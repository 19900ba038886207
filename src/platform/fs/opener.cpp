// The viewer is started as an argument vector, never through a shell.
#include "platform/fs/opener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform {

int OpenForViewing(const std::string& path, const char* program) {
  // "--" is not understood by xdg-open, so a path starting with '-' is made relative-explicit.
  const std::string argument = path.starts_with('-') ? "./" + path : path;
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return pid;
}

}  // namespace platform
