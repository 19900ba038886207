// A play-scene session recorded through the journaled input source replays to the same state
// digests, tick for tick, with no input device of the system asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/manager.h"
#include "input/input_keyboard.h"
#include "input/input_mouse.h"
#include "platform/session/journaled_state_source.h"
#include "platform/session/session_recorder.h"
#include "platform/session/session_replayer.h"
#include "render/texture_registry.h"
#include "support/recording_manager.h"
#include "support/scripted_input_source.h"
#include "support/test_files.h"

namespace {

constexpr int kTicks = 600;
constexpr const char* kVersion = "1.01";

class SessionReplayTest : public RecordingManagerTest {
 protected:
  // Runs the play scene for kTicks ticks on `source` through `journal`, scripting keys and the
  // mouse when `script` is given, and returns each tick's digest.
  std::vector<std::uint64_t> Run(ScriptedInputSource& inner, ScriptedInputSource* script,
                                 platform::AnswerJournal& journal) {
    platform::JournaledStateSource source(inner);
    platform::SetRawStateSource(&source);
    platform::SetJournal(&journal);
    StartManager();
    // The manager was given no window: hand its devices the scripted one.
    CInputKeyboard::Get(0)->Init(platform::CurrentInstance(), inner.Window());
    std::vector<std::uint64_t> digests;
    for (int tick = 1; tick <= kTicks; ++tick) {
      if (script) {
        script->SetKey(platform::DIK_RETURN, tick == 10);
        script->SetKey(platform::DIK_W, tick >= 30 && tick < 45);
        script->SetKey(platform::DIK_A, tick == 50);
        script->MoveMouse(tick % 7 - 3, tick % 5 - 2, 0);
        script->SetMouseButton(0, tick % 40 < 3);
      }
      journal.BeginTick();
      Manager::Get()->Update();
      digests.push_back(Manager::Get()->Digest());
      Manager::Get()->Draw();
    }
    StopManager();
    ReleaseAllTextures();
    platform::SetJournal(nullptr);
    platform::SetRawStateSource(nullptr);
    return digests;
  }
};

TEST_F(SessionReplayTest, APlaySceneSessionReplaysToTheSameDigests) {
  const std::string path = (test_files::ScratchDir() / "play.session").string();
  ScriptedInputSource script;
  platform::SessionRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Open(path.c_str(), kVersion, "play", error)) << error;
  const std::vector<std::uint64_t> recorded = Run(script, &script, recorder);
  ASSERT_TRUE(recorder.Finish());
  // The scene changes: the launched block moves, so the digests are not all one.
  EXPECT_NE(recorded[20], recorded[200]);

  platform::SessionReplayer replayer;
  ASSERT_TRUE(replayer.Open(path.c_str(), kVersion, error)) << error;
  ScriptedInputSource untouched;
  const std::vector<std::uint64_t> replayed = Run(untouched, nullptr, replayer);
  EXPECT_EQ(replayer.Divergence(), "");
  EXPECT_TRUE(replayer.Ended());
  ASSERT_EQ(replayed.size(), recorded.size());
  for (int tick = 0; tick < kTicks; ++tick) ASSERT_EQ(replayed[tick], recorded[tick]) << "tick " << tick + 1;
  EXPECT_EQ(untouched.openDevices, 0);
}

}  // namespace
