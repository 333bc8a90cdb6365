/*
 * Works out page moves and button states from plain numbers and holds no state of its own.
 */
#include "manager/controls/WizardRoute.h"

#include <algorithm>

std::optional<int> CWizardRoute::Target(const std::vector<int>& pageIds, int activeIndex, int answer,
                                        Direction direction) {
  const int count = static_cast<int>(pageIds.size());
  if (answer == -1) return std::nullopt;
  if (answer == 0) {
    // Direction's values are the steps: from index 2, Back gives 1 and Next gives 3, which is past
    // the end of a three-page list.
    const int neighbour = activeIndex + static_cast<int>(direction);
    if (activeIndex < 0 || neighbour < 0 || neighbour >= count) return std::nullopt;
    return neighbour;
  }
  // Since -1 and 0 were handled above, pages with those ids cannot be reached by id.
  const auto found = std::find(pageIds.begin(), pageIds.end(), answer);
  if (found == pageIds.end()) return std::nullopt;
  return static_cast<int>(found - pageIds.begin());
}

WizardButtons CWizardRoute::AtStart(int pageCount) {
  // An empty list counts as one page.
  const bool onePage = pageCount <= 1;
  return {false, !onePage, onePage};
}

WizardButtons CWizardRoute::AfterBack(int shownIndex) {
  WizardButtons buttons;
  buttons.next = true;
  // On other pages Back and Finish stay unset, so a Finish enabled earlier remains so.
  if (shownIndex == 0) buttons.back = buttons.finish = false;
  return buttons;
}

WizardButtons CWizardRoute::AfterNext(int shownIndex, int pageCount) {
  WizardButtons buttons;
  buttons.back = true;
  if (shownIndex == pageCount - 1) {
    buttons.next = false;
    buttons.finish = true;
  }
  return buttons;
}
