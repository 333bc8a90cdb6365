#pragma once
// CListEditorDlg: edits one filter list file of the program folder
// ("BadWords.dat" or "BlackEMails.dat"): a sorted list with Add, Edit and
// Remove that saves the file itself on OK (or on Yes when cancelled after a
// change). A file that cannot be written is reported and the dialog stays
// open. The caller reads IsChanged() after the dialog has closed, whether or
// not the file was saved, and then reloads the list the engine uses.

#include <QDialog>
#include <string>

#include "server/gui/ListEntries.h"

class QListWidget;
class QPushButton;

class CListEditorDlg : public QDialog {
  Q_OBJECT

 public:
  CListEditorDlg(const QString& title, const QString& description, const QString& fileName,
                 const QString& programFolder, QWidget* parent = nullptr);

  // Any entry was added, edited or removed.
  bool IsChanged() const { return entries_.IsChanged(); }
  QString FilePath() const { return QString::fromStdString(folder_ + '/' + fileName_); }

  void accept() override;
  void reject() override;

 private:
  void OnAdd();
  void OnEdit();
  void OnRemove();
  void ShowEntries(int selected);
  // Writes the file when the list changed; false (reported) when it cannot be written.
  bool SaveIfChanged();

  std::string folder_;
  std::string fileName_;
  CListEntries entries_;
  QListWidget* list_;
  QPushButton* edit_;
  QPushButton* remove_;
};
