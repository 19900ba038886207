// Process entry: the application runs, then the window system is let go. Ctrl+C and SIGTERM
// take the same way out as a confirmed quit.
#include "app/application.h"
#include "platform/termination.h"

int main() {
  platform::HandleTerminationSignals();
  const int exitCode = WinMain(platform::CurrentInstance(), nullptr, "", 0);
  platform::Shutdown();
  return exitCode;
}
