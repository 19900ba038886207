// Message boxes without a user: what each kind of box offers, the headless answers, and a
// display on which no box can be shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/window/message_box.h"

namespace platform {

namespace {

// Every line the log sink receives lands here. Each test clears it before the calls it checks and
// puts the previous sink back afterwards.
std::vector<std::string> gLines;
void Capture(const char* line) { gLines.emplace_back(line); }
// Stands in for a display where showing a box fails: it answers 0 to every request, so MessageBox
// answers 0 and logs the "no box could be shown" line instead of the headless one.
int NoBoxCanBeShown(const BoxRequest&) { return 0; }

}  // namespace

TEST(MessageBox, RequestsKeepButtonsOrderDefaultAndEscape) {
  struct Case {
    std::uint32_t flags;
    std::vector<int> buttons;  // left to right
    int defaultIndex, escapeIndex;
  } cases[] = {
      {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, {IDYES, IDNO}, 1, -1},  // the quit question: Escape does nothing
      {MB_YESNO, {IDYES, IDNO}, 0, -1},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, 0, 1},
      {MB_OK | MB_ICONWARNING | MB_DEFBUTTON2, {IDOK}, 0, 0},
  };
  // Each request is built for the same text and caption, so only the flags decide its buttons. The
  // last case asks for a second default button on a box that has one, and still gets index 0.
  // Escape maps to -1 (no button) for Yes/No, to Cancel for OK/Cancel, and to the lone OK button.
  for (const Case& c : cases) {
    const BoxRequest request = MakeBoxRequest("終了しますか？", "Tarkvane!! ver1.01", c.flags);
    std::vector<int> ids;
    for (int i = 0; i < request.buttonCount; ++i) ids.push_back(request.buttons[i].id);
    EXPECT_EQ(ids, c.buttons) << c.flags;
    EXPECT_EQ(request.defaultIndex, c.defaultIndex) << c.flags;
    EXPECT_EQ(request.escapeIndex, c.escapeIndex) << c.flags;
    // DefaultAnswer must agree with the button the request marks as default. For MB_YESNO |
    // MB_DEFBUTTON2 that is buttons[1], IDNO.
    EXPECT_EQ(DefaultAnswer(c.flags), c.buttons[c.defaultIndex]) << c.flags;
  }
}

TEST(MessageBox, HeadlessAnswersTheDefaultAndAFailedBoxAnswersZero) {
  const LogSink previousSink = SetLogSink(Capture);
  struct Case {
    BoxPresenter presenter;
    std::uint32_t flags;
    int expected;
    const char* logged;
  } cases[] = {
      {nullptr, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, IDNO, "[Tarkvane!! ver1.01] 終了しますか？"},
      {nullptr, MB_OK, IDOK, "[Tarkvane!! ver1.01] 終了しますか？"},
      {NoBoxCanBeShown, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, 0,
       "message box: no box could be shown: [Tarkvane!! ver1.01] 終了しますか？"},
      {NoBoxCanBeShown, MB_OK, 0, "message box: no box could be shown: [Tarkvane!! ver1.01] 終了しますか？"},
  };
  for (const Case& c : cases) {
    gLines.clear();
    // A null presenter means headless: the box answers its default button without asking anyone.
    // The previous presenter is restored straight after the call, so later cases and tests see it
    // unchanged.
    const BoxPresenter previous = SetBoxPresenter(c.presenter);
    EXPECT_EQ(MessageBox("終了しますか？", "Tarkvane!! ver1.01", c.flags), c.expected);
    SetBoxPresenter(previous);
    EXPECT_EQ(gLines, std::vector<std::string>{c.logged});
  }
  SetLogSink(previousSink);
}

TEST(MessageBox, HeadlessRepeatsAreCountedNotLoggedEachTime) {
  const LogSink previousSink = SetLogSink(Capture);
  gLines.clear();
  // Only the first showing and the 10th, 100th and 1000th of the same box are logged. The other
  // box shown at tick 4 is logged once and does not restart the first box's count, which still
  // reaches 10 at tick 9.
  for (int tick = 0; tick < 1000; ++tick) {
    MessageBox("モデルが読み込まれていません\n", "ERROR[ repeat test ]", MB_OK | MB_ICONWARNING);
    if (tick == 4) MessageBox("another box\n", "ERROR[ repeat test ]", MB_OK | MB_ICONWARNING);
  }
  SetLogSink(previousSink);
  EXPECT_EQ(gLines, (std::vector<std::string>{
                        "[ERROR[ repeat test ]] モデルが読み込まれていません\n",
                        "[ERROR[ repeat test ]] another box\n",
                        "[ERROR[ repeat test ]] (shown 10 times) モデルが読み込まれていません\n",
                        "[ERROR[ repeat test ]] (shown 100 times) モデルが読み込まれていません\n",
                        "[ERROR[ repeat test ]] (shown 1000 times) モデルが読み込まれていません\n",
                    }));
}

}  // namespace platform
