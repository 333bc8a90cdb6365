#pragma once
// IClientFrame: what the pages and the controls ask of the client's main
// window. The shell's frame implements it and is handed over at start as the
// main window (SetMainWindow); the pages and controls never see the frame's
// own classes.

#include "manager/controls/PageView.h"

class QWidget;

// The page number of the last page switch.
extern int g_nCurrentPage;
// Set when the candidate statuses changed; the next page switch to a page
// that shows status lists refills them.
extern bool g_bStatusChanged;

class IClientFrame {
 public:
  // The frame given to SetMainWindow; null when the main window is none.
  static IClientFrame* Main();
  // The frame the widget is shown in; null when it is shown in none.
  static IClientFrame* Of(const QWidget& widget);

  // The view of a page; null while the page has none.
  virtual CPageView* PageView(int page) const = 0;
  virtual void SwitchPage(int page) = 0;
  // Runs a command as its action would.
  virtual void OnCommand(int id) = 0;
  // What the frame, or else the shown page, can do with a command now.
  virtual CommandState StateOf(int id) = 0;
  // Disabled during long work: menus, toolbars and tasks pane, and every
  // command swallowed; enabled again when the work is done.
  virtual void EnableWindow(bool enable) = 0;
  // Marks the searched skill and the key words in the result form's resume
  // text, as the display options say.
  virtual void HighlightResume() = 0;
  // The list of the searched skills in the tasks pane; null when none.
  virtual QWidget* SearchedSkillsWindow() const = 0;

 protected:
  ~IClientFrame() = default;
};
