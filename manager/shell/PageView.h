#pragma once
// The base of every page the main window shows: the view manager tells a page
// to reload its data, and the main window hands it the commands the window
// does not handle itself.

#include <QWidget>

class CPageView : public QWidget {
  Q_OBJECT

 public:
  explicit CPageView(QWidget* parent = nullptr);

  // Reloads the page's data; called each time a page of the page table with
  // "refresh" is shown.
  virtual void OnRefresh();
  // A command routed to the shown page; true when the page handled it.
  virtual bool OnCommand(int command);
};
