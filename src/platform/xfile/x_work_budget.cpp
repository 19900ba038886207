// The .x reader's work bound: items counted against the file's size.
#include "platform/xfile/x_work_budget.h"

namespace platform::gfx {

XWorkBudget::XWorkBudget(std::size_t fileBytes)
    : fileBytes_(fileBytes),
      limit_(fileBytes >= kMaxItems / kItemsPerFileByte ? kMaxItems : fileBytes * kItemsPerFileByte) {}

// spent_ never passes limit_, so a refused file stays refused.
bool XWorkBudget::Spend(std::size_t n) {
  if (n > limit_ - spent_) return false;
  spent_ += n;
  return true;
}

std::string XWorkBudget::Exhausted() const {
  return "reading it takes more than the " + std::to_string(limit_) + " tokens and placed numbers its " +
         std::to_string(fileBytes_) + " bytes allow";
}

}  // namespace platform::gfx
