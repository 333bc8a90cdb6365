#pragma once
// CDlgUdf: lists the saved searches to open one, or to name the one to save
// (and remove saved searches). Opening lists the searches of every project
// the logged-on user may see, and those of no project; saving lists the
// searches of the project the search is saved for.

#include <QDialog>
#include <string>
#include <vector>

#include "com/Com.h"

class CRecordListCtrl;
class QLabel;
class QLineEdit;
class QPushButton;
struct ISof;
struct ISofs;

class CDlgUdf : public QDialog {
  Q_OBJECT

 public:
  enum Mode { kOpen = 0, kSave = 1 };

  CDlgUdf(const std::string& name, LONG projectId, Mode mode, QWidget* parent = nullptr);
  ~CDlgUdf() override;

  // The title text, trimmed once the dialog closed with OK.
  std::string GetTitle() const;
  // The saved search whose name the title matched; null for a new one.
  ComPtr<ISof> GetChosenSearch() const;
  // The collection the search is saved with (save mode).
  ISofs* Searches() const;

  CRecordListCtrl& List() const { return *list_; }
  QLineEdit& TitleEdit() const { return *title_; }
  QPushButton& OkButton() const { return *ok_; }
  QPushButton& RemoveButton() const { return *remove_; }

 public slots:
  void accept() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Where a row's saved search lives: a loaded collection and its index there.
  struct Entry {
    std::size_t list;
    LONG index;
  };

  void BuildControls();
  void FillList();
  std::vector<LONG> ListedProjects() const;
  void AddRows(std::size_t list, const std::string& preselect, int& preselectRow);
  void TakeChosenName();
  void OnRemove();
  ComPtr<ISof> SearchAt(int row) const;
  void FitColumns();

  std::string name_;
  LONG projectId_;
  Mode mode_;
  std::vector<ComPtr<ISofs>> lists_;
  std::vector<Entry> entries_;
  int chosenEntry_ = -1;
  QLabel* header_;
  CRecordListCtrl* list_;
  QLineEdit* title_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* remove_;
};
