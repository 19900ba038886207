// The current journal.
#include "platform/session/answer_journal.h"

namespace platform {
namespace {

AnswerJournal* gJournal = nullptr;

}  // namespace

AnswerJournal* CurrentJournal() { return gJournal; }

void SetJournal(AnswerJournal* journal) { gJournal = journal; }

}  // namespace platform
