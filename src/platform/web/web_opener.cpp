// The page cannot start a program: a file to view is named in the console instead.
#include "platform/core/log.h"
#include "platform/fs/opener.h"

namespace platform {

int OpenForViewing(const std::string& path, const char*) {
  Log("open for viewing: %s is in the page's file system only", path.c_str());
  return -1;
}

}  // namespace platform
