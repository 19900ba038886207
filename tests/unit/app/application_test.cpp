// The application's window: placement on the desktop, and the quit question.
#include <gtest/gtest.h>

#include "app/application.h"
#include "platform/window/message_box.h"

TEST(CentredWindowRect, CentresOrClampsToZero) {
  struct Case {
    platform::Rect desktop;
    platform::Rect window;
    int left, top;
  } cases[] = {
      {{0, 0, 1920, 1080}, {0, 0, 1280, 720}, 320, 180},
      {{0, 0, 1281, 721}, {0, 0, 1280, 720}, 0, 0},      // odd difference truncates
      {{0, 0, 1024, 768}, {0, 0, 1280, 720}, 0, 24},     // narrower desktop: x = 0, not negative
      {{0, 0, 1920, 600}, {0, 0, 1280, 720}, 320, 0},    // lower desktop: y = 0
      {{0, 0, 0, 0}, {0, 0, 1280, 720}, 0, 0},           // no desktop known
  };
  for (const Case& c : cases) {
    const platform::Rect r = CentredWindowRect(c.desktop, c.window);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.Width(), 1280);
    EXPECT_EQ(r.Height(), 720);
  }
}

namespace {

int AnswerTheDefault(const platform::BoxRequest& request) { return request.buttons[request.defaultIndex].id; }
int NoBoxCanBeShown(const platform::BoxRequest&) { return 0; }

bool QuitPosted() {
  platform::Message message;
  bool quit = false;
  while (platform::PeekMessage(message)) quit |= message.message == platform::WM_QUIT;
  return quit;
}

}  // namespace

// When no box can be shown, the quit question counts as answered Yes: Escape and a close
// request both end the program instead of locking the user in.
TEST(QuitQuestion, ABoxThatCannotBeShownLetsTheUserOut) {
  platform::WindowClass windowClass;
  windowClass.name = Application::kClassName;
  windowClass.procedure = WndProc;
  windowClass.instance = platform::CurrentInstance();
  platform::RegisterWindowClass(windowClass);
  struct Case {
    const char* name;
    platform::BoxPresenter presenter;
    std::uint32_t message;
    std::uintptr_t wParam;
    bool stays;
  } cases[] = {
      {"Escape answered No", AnswerTheDefault, platform::WM_KEYDOWN, platform::VK_ESCAPE, true},
      {"close answered No", AnswerTheDefault, platform::WM_CLOSE, 0, true},
      {"Escape, no box", NoBoxCanBeShown, platform::WM_KEYDOWN, platform::VK_ESCAPE, false},
      {"close, no box", NoBoxCanBeShown, platform::WM_CLOSE, 0, false},
  };
  platform::WindowHandle window = nullptr;
  for (const Case& c : cases) {
    if (!platform::IsWindowAlive(window)) {
      window = platform::CreateWindow(Application::kClassName, Application::kTitle, 0, 0, 64, 64);
    }
    ASSERT_NE(window, nullptr) << c.name;
    const platform::BoxPresenter previous = platform::SetBoxPresenter(c.presenter);
    WndProc(window, c.message, c.wParam, 0);
    platform::SetBoxPresenter(previous);
    EXPECT_EQ(platform::IsWindowAlive(window), c.stays) << c.name;
    EXPECT_EQ(QuitPosted(), !c.stays) << c.name;
  }
}
