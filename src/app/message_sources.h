// Where the tick loop takes its window messages from: the window system, the window system
// with each message kept in the session being recorded, or the recording being replayed.
#pragma once
#include "app/tick_loop.h"
#include "platform/session/session_replayer.h"

class PlatformMessages : public MessageSource {
 public:
  bool Take(platform::Message& message) override;
  void Dispatch(const platform::Message& message) override;
  bool HoldsTicks() const override;
};

class RecordedMessages : public PlatformMessages {
 public:
  bool Take(platform::Message& message) override;
};

// Gives the recorded messages in their places between ticks and a WM_QUIT once the recording
// is used up or left (wParam 1 then). The window system's own messages are taken and dropped:
// only a WM_QUIT among them (a termination signal) ends the replay early.
class ReplayedMessages : public PlatformMessages {
 public:
  explicit ReplayedMessages(platform::SessionReplayer& replayer) : replayer_(replayer) {}
  bool Take(platform::Message& message) override;

 private:
  platform::SessionReplayer& replayer_;
};
