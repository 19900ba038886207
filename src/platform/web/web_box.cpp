// Boxes inside the page. A box with one button tells and does not block: the game goes on under
// it. A question pauses the game until it is answered; the page cannot wait inside the call that
// asked, so the call gets the default answer, and an answer that differs dispatches the message
// that asked again, this time with the answer ready.
#include <emscripten.h>

#include "platform/web/web_events.h"
#include "platform/window/system_box.h"

namespace platform {
namespace {

struct Question {
  std::uint64_t key = 0;
  Message asker;     // the message whose handling asked
  int defaultId = 0;
  int readyAnswer = 0;  // given to the next asking of the same box
  std::uint64_t readyKey = 0;
};

Question gQuestion;

void ShowInPage(const BoxRequest& request) {
  const char* second = request.buttonCount > 1 ? request.buttons[1].label : "";
  EM_ASM(
      {
        Module.showBox({
          caption: UTF8ToString($0),
          text: UTF8ToString($1),
          buttons: $2 > 1 ? [UTF8ToString($3), UTF8ToString($4)] : [UTF8ToString($3)],
          defaultIndex: $5,
          escapeIndex: $6,
          question: $2 > 1
        });
      },
      request.caption, request.text, request.buttonCount, request.buttons[0].label, second, request.defaultIndex,
      request.escapeIndex);
}

}  // namespace

int PresentOnSystem(const BoxRequest& request) {
  const std::uint64_t key = BoxKey(request);
  if (gQuestion.readyKey == key && gQuestion.readyAnswer != 0) {
    const int answer = gQuestion.readyAnswer;
    gQuestion.readyAnswer = 0;
    return answer;
  }
  // The log goes to the browser's console, with every box's reason.
  LogBox(request);
  ShowInPage(request);
  const int defaultId = request.buttons[request.defaultIndex].id;
  if (request.buttonCount < 2) return defaultId;
  gQuestion.key = key;
  gQuestion.asker = web::Dispatching();
  gQuestion.defaultId = defaultId;
  web::SetModal(true);
  return defaultId;
}

}  // namespace platform

// The page calls this with the id of the pressed button of the open question.
extern "C" EMSCRIPTEN_KEEPALIVE void tarkvane_question_answered(int answer) {
  using platform::gQuestion;
  platform::web::SetModal(false);
  if (answer == gQuestion.defaultId || !gQuestion.asker.message) return;
  gQuestion.readyKey = gQuestion.key;
  gQuestion.readyAnswer = answer;
  platform::web::Post(gQuestion.asker);
}
