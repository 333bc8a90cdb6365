#pragma once
// The application looks of the View menu, as Qt draws them: a widget style
// and the colours of the window and of the caption bar. Each start begins
// with the Windows XP look.

#include <QColor>
#include <QString>
#include <vector>

struct ApplicationLook {
  int commandId;
  QString style;  // a style Qt always has: "Fusion" or "Windows"
  QColor window;  // the window colour of the palette
  QColor captionBar;
};

// The looks in the menu's order.
const std::vector<ApplicationLook>& ApplicationLooks();
// The look of a command id; the Windows XP look for an id that is none.
const ApplicationLook& LookOf(int commandId);
