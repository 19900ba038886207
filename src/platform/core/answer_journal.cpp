// The current journal.
#include "platform/core/answer_journal.h"

namespace platform {
namespace {

AnswerJournal* gJournal = nullptr;

}  // namespace

AnswerJournal* CurrentJournal() { return gJournal; }

void SetJournal(AnswerJournal* journal) { gJournal = journal; }

}  // namespace platform
