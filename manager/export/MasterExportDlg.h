#pragma once
// CMasterExportDlg: the frame of the export wizard (the fields, then the
// separator). "Export" writes every candidate of the collection it was given,
// one line each, into a new "Hirobe<N>.csv" in the user's documents folder
// and opens that file with the desktop's program for it; the wizard stays
// open, and each Export writes a new file. Closing the wizard stores the
// user's fields and, once the separator page was shown, the separator.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "flow/NLFlow.h"
#include "manager/controls/WizardDialog.h"

class CCheckTreeCtrl;
class CExportDelim;
class CExportFields;

class CMasterExportDlg : public CWizardDialog {
  Q_OBJECT

 public:
  // `candidates` may be null: Export then writes nothing.
  explicit CMasterExportDlg(ComPtr<ICandidates> candidates, QWidget* parent = nullptr);

  // The result form's Export: builds the wizard with its two pages over the
  // collection and runs it.
  static void Run(ComPtr<ICandidates> candidates, QWidget* parent);

  // The text a field id writes for the candidate.
  static std::string GetFieldValue(ICandidate& candidate, LONG fieldId);
  // One line of the file: the value of every field whose Include is set, in
  // the tree's order, each followed by the separator; CR LF at the end.
  static std::string BuildLine(ICandidate& candidate, IExportFields& fields, const std::string& separator,
                               const CCheckTreeCtrl& tree);

  // Export: false when no file was written (the reason was shown).
  bool OnWizardFinish();

  // Calls `visit` for each candidate of the collection in order, passing over
  // the ones removed from the result, until it answers false.
  void ForEachCandidate(const std::function<bool(ICandidate&)>& visit) const;
  // The checked fields of the fields page, and their values for a candidate.
  int CheckedFieldCount() const;
  std::vector<std::string> CheckedFieldValues(ICandidate& candidate) const;

  // The file the last Export wrote; empty before.
  const QString& LastExportPath() const { return lastPath_; }

  bool OnInitDialog() override;
  void OnDestroy() override;

 private:
  template <class Page>
  Page* PageOf() const;
  // After Next or Back: Export on the last page, Next on the others.
  void ShowFinishOnLastPage();
  // Writes the file; its path, or empty when none was made.
  QString WriteFile(const std::string& separator);

  ComPtr<ICandidates> candidates_;
  QString lastPath_;
};
