#pragma once
// CWizardRoute: where a wizard's Back and Next lead and which of its buttons
// change on the way, without any window. A page's hook answers -1 (stay), 0
// (the neighbour in list order) or a page id (the first page with that id).

#include <optional>
#include <vector>

// The buttons a move enables (true) or disables (false); unset: left as they were.
struct WizardButtons {
  std::optional<bool> back;
  std::optional<bool> next;
  std::optional<bool> finish;

  bool operator==(const WizardButtons&) const = default;
};

class CWizardRoute {
 public:
  enum class Direction { Back = -1, Next = 1 };

  // The list index of the page the answer leads to from `activeIndex`; none
  // for -1, past either end of the list, or for an id no page has.
  static std::optional<int> Target(const std::vector<int>& pageIds, int activeIndex, int answer, Direction direction);

  // At the start Back is off; a wizard of one page can only finish.
  static WizardButtons AtStart(int pageCount);
  // After Back showed the page at `shownIndex`: Next on; on the first page
  // Back and Finish off.
  static WizardButtons AfterBack(int shownIndex);
  // After Next showed the page at `shownIndex`: Back on; on the last page
  // Next off and Finish on.
  static WizardButtons AfterNext(int shownIndex, int pageCount);
};
