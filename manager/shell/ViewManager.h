#pragma once
// The pages of the main window in 18 view slots: makes a page's view when it
// is first needed, refreshes it when the page table says so, shows it and
// destroys the views of the disposable slots that are no longer shown.

#include <array>

#include "common/RegistrySettings.h"
#include "manager/controls/ClientFrame.h"
#include "manager/shell/PageTable.h"

class CMainFrame;
class CPageView;
class QStackedWidget;

class CViewManager {
 public:
  // The views live in the stack, which shows one at a time.
  CViewManager(CMainFrame& frame, QStackedWidget& stack);
  virtual ~CViewManager();
  CViewManager(const CViewManager&) = delete;
  CViewManager& operator=(const CViewManager&) = delete;

  // The frame's first view, the home page, goes into slot 0 for the run.
  void SetHomeView(CPageView* view);

  // Makes the page's view when its slot is empty and refreshes it when the
  // page table says so; nothing for page 0.
  void ShowPage(int page);
  // Title, view, bars, status lists, tasks page, g_nCurrentPage, then the
  // shown view changes and the other disposable views go.
  void SwitchPage(int page);
  // Puts the view of the slot into the stack, hidden.
  void CreateViewWindow(int slot);
  void DestroyView(int slot);
  // Destroys the views of every disposable slot but this one.
  void DestroyOtherViews(int slot);
  static bool IsDisposable(int slot);

  // The view of a slot; null when there is none.
  CPageView* View(int slot) const;
  // The view the stack shows.
  CPageView* ActiveView() const;

 private:
  CMainFrame& frame_;
  QStackedWidget& stack_;
  std::array<CPageView*, CPageTable::kSlotCount> slots_{};
  CRegistrySettings options_;
};
