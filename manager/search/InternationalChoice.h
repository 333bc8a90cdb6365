#pragma once
// CInternationalChoice: the three radio buttons of a criteria page that say
// where education or experience may have been had: 0 anywhere, 1 in the US
// only, 2 in the US or abroad.

#include <QButtonGroup>

class QBoxLayout;

class CInternationalChoice {
 public:
  // Adds the buttons, with the page's own texts, to the layout; 0 is chosen.
  CInternationalChoice(QBoxLayout& layout, const char* anywhere, const char* usOnly, const char* usOrForeign);

  int Get() const;
  // A value other than 0, 1 or 2 chooses 0.
  void Set(int choice);

 private:
  QButtonGroup buttons_;
};
