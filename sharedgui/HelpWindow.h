#pragma once
// The program's help pages, shown in a window of its own. A help request
// answers at once: the page is read from the resources folder and shown here,
// without first asking the desktop which program shows web pages (xdg-open's
// search for one may take many seconds, and may find none). A link to
// another help page opens in the same window; a web address goes to the
// desktop's browser.
//
// The window belongs to the window that asked for it (the main window, or a
// dialog for help asked inside it) and goes with it.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

class QTextBrowser;
class QUrl;

class CHelpWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows the page at `path` in the help window of `asking`'s window, which
  // is made on first use, and brings it to the front.
  static CHelpWindow& Show(const std::string& path, QWidget& asking);
  // The help window shown last, while it lives; null before and after.
  static CHelpWindow* Current();

  // The file of the page shown.
  QString Page() const;
  QTextBrowser& Browser() const { return *browser_; }

 private:
  explicit CHelpWindow(QWidget& owner);
  void Follow(const QUrl& link);

  QTextBrowser* browser_;
  static QPointer<CHelpWindow> current_;
};
