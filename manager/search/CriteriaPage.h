#pragma once
// The base of the search form's criteria pages: each page clears itself,
// reloads its lookup lists and adds what the user chose to the criteria of
// a search (on the GUI thread, before the search worker starts).

#include <QWidget>

struct SearchCriteria;

class CCriteriaPage : public QWidget {
  Q_OBJECT

 public:
  explicit CCriteriaPage(QWidget* parent = nullptr);

  // Clears every choice of the page.
  virtual void Reset();
  // Reloads the page's lookup lists.
  virtual void OnRefresh();
  // Copies the page's choices into the criteria; a page leaves untouched
  // what it does not ask for.
  virtual void ReadCriteria(SearchCriteria& criteria) const;
};
