#pragma once
// The client's pages by number: which view slot shows a page, when its view
// is made and refreshed, the title it sets, the bars it shows and the page of
// the tasks pane it activates. Plain data, no windows.

#include <optional>
#include <span>

struct PageRow {
  // What a page does with the main window's title.
  enum class Title { Unchanged, Empty, String };
  // How a page shows the properties bar: as the row says, or as last stored.
  enum class Properties { Hide, Stored };

  int page;
  int slot;
  bool createdAtStartup;
  bool refreshOnShow;
  Title title;
  int titleStringId;  // for Title::String
  bool navigation;
  bool standard;
  bool planner;
  bool calendar;
  Properties properties;
  bool repair;
  bool tasksPane;
  std::optional<int> tasksPage;  // empty: the tasks pane keeps its page
};

class CPageTable {
 public:
  static constexpr int kSlotCount = 18;
  static constexpr int kHomePage = 0;

  // The row of a page; null for a number the client does not use.
  static const PageRow* Find(int page);
  // Slots whose views are destroyed when a page of another slot is shown.
  static bool IsDisposable(int slot);
  // The pages whose views are made before the start-up load, in order.
  static std::span<const int> StartPages();
};
