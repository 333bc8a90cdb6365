/*
 * Switches the main window between pages, following the page table. SwitchPage looks up the page's
 * row, lets ShowPage make or refresh the view in its slot, sets the bars and the title, and then
 * brings the view to the front of the stack. A view is reached through its slot, and an emptied
 * slot is filled again when its page is next shown.
 */
#include "manager/shell/ViewManager.h"

#include <QStackedWidget>

#include "common/SettingsNames.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/PageIds.h"
#include "manager/controls/PageView.h"
#include "manager/controls/StringTable.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageViewFactory.h"

CViewManager::CViewManager(CMainFrame& frame, QStackedWidget& stack)
    : frame_(frame), stack_(stack), options_(settings::kKeyOptions) {}

CViewManager::~CViewManager() = default;

void CViewManager::SetHomeView(CPageView* view) {
  slots_[0] = view;
  if (view && stack_.indexOf(view) < 0) stack_.addWidget(view);
}

void CViewManager::ShowPage(int page) {
  const PageRow* row = CPageTable::Find(page);
  // The home view is not made here; it has to be put in by SetHomeView.
  if (!row || page == CPageTable::kHomePage) return;
  if (!slots_[row->slot]) {
    slots_[row->slot] = CreatePageView(page, &stack_);
    CreateViewWindow(row->slot);
  }
  // A newly made view is refreshed too, so a page with this flag gets its first OnRefresh right
  // after creation. The slot is tested again in case no view was made.
  if (row->refreshOnShow && slots_[row->slot]) slots_[row->slot]->OnRefresh();
}

void CViewManager::SwitchPage(int page) {
  const PageRow* row = CPageTable::Find(page);
  if (!row) return;
  // The table's title is set before ShowPage, so a title set while the view is made or refreshed
  // is not overwritten by it.
  if (row->title == PageRow::Title::Empty) SetMainWindowTitle("");
  if (row->title == PageRow::Title::String) SetMainWindowTitle(LoadResString(row->titleStringId));

  ShowPage(page);

  const bool properties =
      row->properties == PageRow::Properties::Stored && options_.GetDword(settings::kShowCalendarPropertyBar) != 0;
  frame_.ShowBars(row->navigation, row->standard, row->planner, row->calendar, properties, row->repair, row->tasksPane);
  if (page == page::kResults || page == page::kSearch || page == page::kRepair) frame_.RefreshStatusLists();
  if (row->tasksPage) frame_.ActivateTasksPage(*row->tasksPage);
  g_nCurrentPage = page;

  CPageView* view = slots_[row->slot];
  // A page that sets no title of its own would otherwise show the last page's.
  if (row->title == PageRow::Title::Unchanged && view)
    if (std::optional<std::string> subtitle = view->OwnSubtitle()) SetMainWindowTitle(*subtitle);
  CPageView* active = ActiveView();
  if (view && active != view) {
    // The new view is shown before the others are destroyed, so the stack is not left showing a
    // deleted one.
    stack_.setCurrentWidget(view);
    DestroyOtherViews(row->slot);
  }
}

void CViewManager::CreateViewWindow(int slot) {
  CPageView* view = View(slot);
  if (view && stack_.indexOf(view) < 0) stack_.addWidget(view);
}

void CViewManager::DestroyView(int slot) {
  if (slot < 0 || slot >= CPageTable::kSlotCount) return;
  delete slots_[slot];
  // Cleared so that ShowPage sees the slot as empty and no deleted view is reached through it.
  slots_[slot] = nullptr;
}

void CViewManager::DestroyOtherViews(int slot) {
  for (int other = 0; other < CPageTable::kSlotCount; ++other)
    if (other != slot && IsDisposable(other)) DestroyView(other);
}

bool CViewManager::IsDisposable(int slot) { return CPageTable::IsDisposable(slot); }

CPageView* CViewManager::View(int slot) const {
  return slot >= 0 && slot < CPageTable::kSlotCount ? slots_[slot] : nullptr;
}

// Null when the stack is empty or its current widget is not a page view.
CPageView* CViewManager::ActiveView() const { return qobject_cast<CPageView*>(stack_.currentWidget()); }
