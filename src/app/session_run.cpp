// Wiring a session into the program: the journal, the journaled input source, the scene and
// the application's way of running.
#include "app/session_run.h"

#include "app/application.h"
#include "app/manager.h"

namespace {

// The status Finish returns instead of the run's exit code when the session itself failed.
constexpr int kSessionFailure = 1;

}  // namespace

// The journal is detached on every path, but the raw state source is reset only when Start
// installed one (source_ holds a value), so a run without a session leaves the platform's source
// as it was.
SessionRun::~SessionRun() {
  platform::SetJournal(nullptr);
  if (source_) platform::SetRawStateSource(nullptr);
}

bool SessionRun::Start(const LaunchOptions& options, std::string& error) {
  Application::Session session;
  session.digestEvery = options.digestEvery;
  // A replay wins over a recording: when both are given, only the replay file is opened.
  if (!options.replay.empty()) {
    if (!replayer_.Open(options.replay.c_str(), Application::kVersion, error)) return false;
    const std::optional<SceneChoice> scene = FindSceneChoice(replayer_.Scene());
    if (!scene) {
      error = "the recording's scene '" + replayer_.Scene() + "' is not one of this program's";
      return false;
    }
    Manager::SetFirstScene(scene->kind);
    journal_ = &replayer_;
    session.replay = &replayer_;
    session.fast = options.fast;
  } else if (!options.record.empty()) {
    if (!recorder_.Open(options.record.c_str(), Application::kVersion, options.sceneName, error)) return false;
    journal_ = &recorder_;
  }
  // journal_ is still null when neither file is asked for; the application still gets a session,
  // with only digestEvery and no journal.
  session.journal = journal_;
  Application::UseSession(session);
  if (!journal_) return true;
  // The journaled source wraps whichever source is current, so it has to be built before
  // SetRawStateSource replaces that source with it.
  source_.emplace(platform::CurrentRawStateSource());
  platform::SetRawStateSource(&*source_);
  platform::SetJournal(journal_);
  return true;
}

int SessionRun::Finish(int exitCode, std::string& error) {
  platform::SetJournal(nullptr);
  if (journal_ == &recorder_ && !recorder_.Finish()) {
    error = "the recording could not be written completely";
    return kSessionFailure;
  }
  // journal_ points at one journal at most, so only one of these two checks can apply.
  if (journal_ == &replayer_ && !replayer_.Divergence().empty()) {
    error = replayer_.Divergence();
    return kSessionFailure;
  }
  return exitCode;
}
