// Ctrl+C and SIGTERM as a request to quit: the message queue turns the first one into the
// path a confirmed quit takes, so the program tears down in its normal order and exits 0.
#pragma once

namespace platform {

// Catches SIGINT and SIGTERM from now on. The first one is a request to quit (see
// TakeTerminationRequest); a second one ends the process at once, by that signal, so a
// teardown that hangs can still be stopped. A SIGINT ignored when the program started (a
// background job of a shell) stays ignored.
void HandleTerminationSignals();

// True at the first call after a termination signal came, false before and after.
bool TakeTerminationRequest();

}  // namespace platform
