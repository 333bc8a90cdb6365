#pragma once
// NavigationSheet: a property sheet whose pages are picked from a bar of
// icons on the left, with OK and Cancel below. Pages are plain widgets; the
// sheet remembers which ones were shown. A derived sheet checks and stores
// its pages in accept().

#include <QDialog>
#include <vector>

class QIcon;
class QListWidget;
class QStackedWidget;

class NavigationSheet : public QDialog {
  Q_OBJECT

 public:
  explicit NavigationSheet(const QString& caption, QWidget* parent = nullptr, int barWidth = 120);

  // Adds a page at the end of the bar; the sheet owns it.
  void AddPage(QWidget* page, const QIcon& icon, const QString& title);
  int PageCount() const;
  QWidget* Page(int index) const;
  // A derived sheet may do more on a change of page; it calls this first or last.
  virtual void SetActivePage(int index);
  int ActivePage() const;
  // Whether the page was the active page at some time.
  bool WasShown(int index) const;

 private:
  QListWidget* bar_;
  QStackedWidget* pages_;
  std::vector<bool> shown_;
};
