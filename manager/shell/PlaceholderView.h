#pragma once
// A page whose form is not built yet: it shows the page's name and counts
// its refreshes, noting the current page number at the last one.

#include "manager/shell/PageView.h"

class CPlaceholderView : public CPageView {
  Q_OBJECT

 public:
  CPlaceholderView(int page, const QString& name, QWidget* parent = nullptr);

  void OnRefresh() override;

  int Page() const { return page_; }
  int RefreshCount() const { return refreshCount_; }
  // g_nCurrentPage when the view was refreshed last; -1 before.
  int CurrentPageAtLastRefresh() const { return currentPageAtLastRefresh_; }

 private:
  int page_;
  int refreshCount_ = 0;
  int currentPageAtLastRefresh_ = -1;
};
