// Session files: input devices fed from a recording see what they saw while it was made, the
// answers are coded compactly, a replay that asks something else is noticed, and damaged,
// truncated, foreign and other-version files are refused with their reasons.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "input/input_keyboard.h"
#include "input/input_mouse.h"
#include "platform/input/input_states.h"
#include "platform/session/journaled_state_source.h"
#include "platform/session/session_recorder.h"
#include "platform/session/session_replayer.h"
#include "support/scripted_input_source.h"
#include "support/test_files.h"

namespace {

// Written into each recording and compared on open. The "another program" case shows that a
// different version is refused.
constexpr const char* kVersion = "1.01";

// One tick's scripted input: W held, Enter held, left mouse button held, horizontal mouse motion,
// and whether the window has focus.
struct Step {
  bool w, enter, left;
  std::int32_t dx;
  bool focused;
};

// The steps cover presses, holds, releases and motion in both directions, plus one unfocused tick
// (the fifth) with W still held and the mouse moving by 9.
constexpr Step kSteps[] = {
    {false, true, false, 0, true}, {false, true, false, 4, true},  {true, false, true, -2, true},
    {true, false, true, 0, true},  {true, false, false, 9, false}, {false, false, false, 0, true},
    {false, false, true, 1, true}, {false, true, false, 0, true},
};

// Runs the steps on a keyboard and a mouse over `source`, scripting it when `script` is given,
// and returns what the devices reported each tick.
std::vector<std::string> RunDevices(platform::RawStateSource& source, ScriptedInputSource* script,
                                    platform::AnswerJournal& journal) {
  // Gives a window handle only when no script does, so a replay run still has a window to hand to
  // Init.
  ScriptedInputSource windowOwner;
  const platform::WindowHandle window = script ? script->Window() : windowOwner.Window();
  // The source and journal are installed globally before the devices are created, and are cleared
  // at the end so later tests do not inherit them.
  platform::SetRawStateSource(&source);
  platform::SetJournal(&journal);
  CInputKeyboard* keyboard = CInputKeyboard::Create("keyboard");
  InputMouse* mouse = InputMouse::Create();
  keyboard->Init(platform::CurrentInstance(), window);
  mouse->Init(platform::CurrentInstance(), window);
  std::vector<std::string> seen;
  for (const Step& step : kSteps) {
    // In a replay there is no script, so the wrapped source never changes, and anything the
    // devices report must come from the journal.
    if (script) {
      script->SetKey(platform::DIK_W, step.w);
      script->SetKey(platform::DIK_RETURN, step.enter);
      script->SetMouseButton(0, step.left);
      script->MoveMouse(step.dx, 0, 0);
      script->SetFocus(step.focused);
    }
    // Opens the tick before the devices update. The divergence test shows that a replay ending a
    // tick before the recorded call is reported.
    journal.BeginTick();
    CInput::UpdateAll();
    // Folds each tick into a string such as "101 4": W press, Enter trigger and left trigger as 0
    // or 1, then the X axis.
    seen.push_back(std::to_string(keyboard->GetKeyPress(platform::DIK_W)) +
                   std::to_string(keyboard->GetKeyTrigger(platform::DIK_RETURN)) +
                   std::to_string(mouse->GetTrigger(0)) + " " + std::to_string(mouse->GetAxisX()));
  }
  // The devices are released while the source and journal are still installed.
  CInput::ReleaseAll();
  platform::SetJournal(nullptr);
  platform::SetRawStateSource(nullptr);
  return seen;
}

// Records kSteps into the scratch directory and returns the path. When seen is given, it also
// receives what the devices reported, for comparison with a replay.
std::string Record(const std::string& name, std::vector<std::string>* seen = nullptr) {
  const std::string path = (test_files::ScratchDir() / name).string();
  ScriptedInputSource script;
  platform::JournaledStateSource source(script);
  platform::SessionRecorder recorder;
  std::string error;
  // EXPECT rather than ASSERT, so the path is still returned and the caller's own checks run.
  EXPECT_TRUE(recorder.Open(path.c_str(), kVersion, "play", error)) << error;
  std::vector<std::string> states = RunDevices(source, &script, recorder);
  EXPECT_TRUE(recorder.Finish());
  if (seen) *seen = states;
  return path;
}

TEST(SessionFile, DevicesFedFromARecordingSeeWhatTheySawWhileItWasMade) {
  std::vector<std::string> recorded;
  const std::string path = Record("devices.session", &recorded);

  platform::SessionReplayer replayer;
  std::string error;
  ASSERT_TRUE(replayer.Open(path.c_str(), kVersion, error)) << error;
  EXPECT_EQ(replayer.Scene(), "play");
  // One recorded tick per step.
  EXPECT_EQ(replayer.RecordedTicks(), std::size(kSteps));
  ScriptedInputSource untouched;
  platform::JournaledStateSource source(untouched);
  // The replay must reproduce the recorded strings exactly, through an untouched script with the
  // replayer as the journal.
  EXPECT_EQ(RunDevices(source, nullptr, replayer), recorded);
  EXPECT_EQ(replayer.Divergence(), "");
  // Ended means every recorded tick was consumed, with none left over.
  EXPECT_TRUE(replayer.Ended());
  EXPECT_EQ(untouched.openDevices, 0);  // the system's devices are never opened in a replay
}

TEST(SessionFile, UnchangedAnswersCostTwoBytes) {
  const std::string path = (test_files::ScratchDir() / "quiet.session").string();
  platform::SessionRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Open(path.c_str(), kVersion, "play", error));
  // A full keyboard state with only W down, passed unchanged on each of the 1000 ticks.
  std::uint8_t keys[platform::kKeyboardStateSize] = {};
  keys[platform::DIK_W] = platform::kDown;
  bool ok = true;
  for (int tick = 0; tick < 1000; ++tick) {
    recorder.BeginTick();
    recorder.Pass(platform::Call::Keyboard, 0, ok, keys, sizeof keys);
  }
  ASSERT_TRUE(recorder.Finish());
  // Header and end record, the first answer's two changed bytes, then a mark and 2 bytes a tick.
  EXPECT_LT(test_files::Read(path).size(), 100u + 3 * 1000u);
}

TEST(SessionFile, AReplayThatAsksSomethingElseSaysWhere) {
  const std::string path = Record("diverging.session");
  struct Case {
    const char* name;
    bool tickFirst;
    platform::Call call;
    const char* says;
  } cases[] = {
      {"another call", false, platform::Call::Mouse, "asked for the mouse where the recording has the device open"},
      {"a tick too early", true, platform::Call::Keyboard, "tick 0 ended before the game asked for the recorded device open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SessionReplayer replayer;
    std::string error;
    ASSERT_TRUE(replayer.Open(path.c_str(), kVersion, error)) << error;
    // BeginTick before any call ends tick 0 before the recorded device open has been asked for.
    if (c.tickFirst) replayer.BeginTick();
    platform::MouseTotals totals;
    totals.x = 77;
    bool ok = true;
    replayer.Pass(c.call, 0, ok, &totals, sizeof totals);
    EXPECT_NE(replayer.Divergence().find(c.says), std::string::npos) << replayer.Divergence();
    // For the tick case only the message is checked.
    if (c.tickFirst) continue;
    // totals.x was set to 77, so a 0 here shows the replayer overwrote the caller's buffer.
    EXPECT_FALSE(ok);  // past a divergence every answer is a failed, zero one
    EXPECT_EQ(totals.x, 0u);
  }
}

TEST(SessionFile, RefusesDamagedTruncatedForeignAndOtherVersionFiles) {
  const std::vector<std::uint8_t> good = test_files::Read(Record("good.session"));
  std::vector<std::uint8_t> random(600);
  // A fixed seed gives the same "random" file on every run.
  std::mt19937 generator(7);
  for (std::uint8_t& byte : random) byte = static_cast<std::uint8_t>(generator());
  // A copy of the good recording with one byte replaced.
  auto with = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // The first size bytes of the good recording.
  auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + size); };
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  // A PNG signature followed by text: a foreign file that starts with a well-known magic.
  const std::string png = "\x89PNG\r\n\x1a\n and more";
  // The cases imply that byte 8 holds the format number and that cutting the last 13 bytes leaves
  // all eight ticks without the end record. Changed answers, unknown entries and trailing bytes
  // all read as damage.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string_view version;
    const char* says;
  } cases[] = {
      {"random bytes", random, kVersion, "not a Tarkvane session recording"},
      {"a picture", {png.begin(), png.end()}, kVersion, "not a Tarkvane session recording"},
      {"cut in the magic", cut(5), kVersion, "truncated: its header"},
      {"cut in the header", cut(13), kVersion, "truncated: its header"},
      {"cut in the body", cut(good.size() / 2), kVersion, "truncated: it stops after tick"},
      {"no end record", cut(good.size() - 13), kVersion, "truncated: it stops after tick 8 without its end record"},
      {"end record cut", cut(good.size() - 4), kVersion, "truncated"},
      {"another format", with(8, 9), kVersion, "session format 9; this program reads format 1"},
      {"another program", good, "1.02", "made by Tarkvane version 1.01; this is version 1.02"},
      {"a changed answer", with(good.size() - 20, good[good.size() - 20] ^ 0x40), kVersion, "damaged"},
      {"an unknown entry", with(good.size() - 14, 0xEE), kVersion, "damaged"},
      {"bytes after the end", trailing, kVersion, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SessionReplayer replayer;
    std::string error;
    // Loads from bytes rather than a path, so each case needs no file, and the version passed in
    // stands for the running program's.
    EXPECT_FALSE(replayer.Load(c.bytes, c.version, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
