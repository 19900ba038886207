// The console: the program's standard output, held through a descriptor of its own whose
// writes never wait for a reader and never end the process.
#pragma once
#include <cstddef>

namespace platform {

class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console() { Close(); }

  // Opens standard output as the console; false when there is none to write to (closed, or a
  // pipe whose reader is gone). A console already open stays as it is.
  bool Open();
  // Writes the whole text now, or answers false: no room (an unread pipe, a stopped terminal),
  // a reader that is gone, or no console. Part of a text may have gone out when a terminal had
  // room for only part of it.
  bool Write(const char* text, std::size_t length) const;
  void Close();
  bool IsOpen() const { return handle_ >= 0; }

 private:
  int handle_ = -1;
  bool socket_ = false;  // sockets are written with send, which has a per-call no-wait flag
};

}  // namespace platform
