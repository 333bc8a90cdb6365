#pragma once
// The base of the search form's criteria pages: each page clears itself,
// reloads its lookup lists and adds what the user chose to the criteria of
// a search (on the GUI thread, before the search worker starts).

#include <QWidget>

struct ISof;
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
  // Writes the page's choices into a saved search, and restores them from
  // one; a page without saved choices does nothing. Throw ComError.
  virtual void SaveSearch(ISof& search) const;
  virtual void OpenSearch(ISof& search);
};
