/*
 * Builds three radio buttons whose group ids are the choice values, so Get() and Set() need no
 * mapping of their own.
 */
#include "manager/search/InternationalChoice.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace {

constexpr int kAnywhere = 0;
constexpr int kUsOrForeign = 2;

}  // namespace

CInternationalChoice::CInternationalChoice(QBoxLayout& layout, const char* anywhere, const char* usOnly,
                                           const char* usOrForeign) {
  int choice = kAnywhere;
  for (const char* text : {anywhere, usOnly, usOrForeign}) {
    auto* radio = new QRadioButton(text);
    // Ids follow the order of the texts: 0, 1, 2.
    buttons_.addButton(radio, choice++);
    layout.addWidget(radio);
  }
  Set(kAnywhere);
}

int CInternationalChoice::Get() const { return buttons_.checkedId(); }

void CInternationalChoice::Set(int choice) {
  // button() returns null for an unknown id, so -1 or 3 becomes 0 before the lookup.
  if (choice < kAnywhere || choice > kUsOrForeign) choice = kAnywhere;
  buttons_.button(choice)->setChecked(true);
}
