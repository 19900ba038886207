// Process entry: the application runs, then the window system is let go.
#include "app/application.h"

int main() {
  const int exitCode = WinMain(platform::CurrentInstance(), nullptr, "", 0);
  platform::Shutdown();
  return exitCode;
}
