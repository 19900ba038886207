// A run's session: recording it into a file or replaying one, as the command line asks, with
// the system's input devices, seeds, boxes and messages passed through the session's journal.
#pragma once
#include <optional>
#include <string>

#include "app/launch_options.h"
#include "platform/session/journaled_state_source.h"
#include "platform/session/session_recorder.h"
#include "platform/session/session_replayer.h"

class SessionRun {
 public:
  SessionRun() = default;
  SessionRun(const SessionRun&) = delete;
  SessionRun& operator=(const SessionRun&) = delete;
  ~SessionRun();

  // Opens the recording or checks the replay, and sets up the application and the first scene
  // for it; false with `error` set when the file cannot be made or is refused.
  bool Start(const LaunchOptions& options, std::string& error);
  // Completes the session after the run. The exit code stays, unless the recording could not
  // be written or the replay left its recording: then `error` says why and the result is 1.
  int Finish(int exitCode, std::string& error);

 private:
  platform::SessionRecorder recorder_;
  platform::SessionReplayer replayer_;
  platform::AnswerJournal* journal_ = nullptr;
  std::optional<platform::JournaledStateSource> source_;
};
