/*
 * Joins the two wizard pages to the candidates and writes the export. Run builds the frame and
 * pages, and PageOf finds a page again by its type. ForEachCandidate supplies the records both to
 * the sample and to the file, while the fields page's tree gives the column order for both. The
 * sample goes by the tree's check marks and the file by each field's Include, which Next sets from
 * those marks. Export checks the separator, writes a new file and opens it, and the wizard stays
 * open for another one.
 */
#include "manager/export/MasterExportDlg.h"

#include <QMessageBox>
#include <QPushButton>

#include "com/CollectionItem.h"
#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/export/CsvLine.h"
#include "manager/export/ExportDelim.h"
#include "manager/export/ExportFields.h"
#include "manager/export/ExportFile.h"
#include "manager/export/ExportValues.h"
#include "ui/CheckTreeCtrl.h"
#include "ui/PlainText.h"

namespace {

// An item leads to its field through its item data, not its row, so this also holds after rows
// were moved.
ComPtr<IExportField> FieldOf(IExportFields& fields, const QTreeWidgetItem* item) {
  return ItemOf<IExportField>(fields, static_cast<LONG>(CCheckTreeCtrl::GetItemData(item)));
}

QString AppTitle() { return QString::fromStdString(LoadResString(str::kAppTitle)); }

}  // namespace

CMasterExportDlg::CMasterExportDlg(ComPtr<ICandidates> candidates, QWidget* parent)
    : CWizardDialog(263, parent), candidates_(std::move(candidates)) {
  setObjectName(QStringLiteral("MasterExportDlg"));
  // Export writes a file and leaves the wizard open: it does not end it as Finish does.
  QObject::disconnect(GetButton(kIdFinish), nullptr, this, nullptr);
  // Has to come after the disconnect, which would otherwise remove this connection as well.
  connect(GetButton(kIdFinish), &QPushButton::clicked, this, [this] { OnWizardFinish(); });
  // Qt calls slots in the order they were connected, so these two run after whatever the base
  // constructor connected to the same buttons.
  connect(GetButton(kIdNext), &QPushButton::clicked, this, &CMasterExportDlg::ShowFinishOnLastPage);
  connect(GetButton(kIdBack), &QPushButton::clicked, this, &CMasterExportDlg::ShowFinishOnLastPage);
  resize(640, 440);
}

// The pages are declared after the frame and so are destroyed before it. The other way round, a
// frame that had become their Qt parent would try to delete objects living on the stack.
void CMasterExportDlg::Run(ComPtr<ICandidates> candidates, QWidget* parent) {
  CMasterExportDlg frame(std::move(candidates), parent);
  CExportFields fields(QStringLiteral("Export Wizard - Step 1 of 2"));
  CExportDelim delim(QStringLiteral("Export Wizard - Step 2 of 2"));
  frame.AddPage(&fields, CExportFields::kPageId);
  frame.AddPage(&delim, CExportDelim::kPageId);
  frame.DoModal();
}

// Goes by type, so it does not depend on the order of the pages; null when no such page was added.
template <class Page>
Page* CMasterExportDlg::PageOf() const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (auto* page = qobject_cast<Page*>(GetPage(i))) return page;
  return nullptr;
}

bool CMasterExportDlg::OnInitDialog() {
  CWizardDialog::OnInitDialog();
  // The wizard opens on its first page, where Export is not offered yet; ShowFinishOnLastPage
  // brings it up later.
  ShowFinish(false);
  SetFinishText(str::kExport);
  if (CWizardPage* active = GetActivePage()) active->TakeFocus();
  return true;
}

void CMasterExportDlg::ShowFinishOnLastPage() { ShowFinish(GetActiveIndex() == GetPageCount() - 1); }

// Both pages save before the base class does its own closing work. Each of them decides whether it
// has anything to store.
void CMasterExportDlg::OnDestroy() {
  if (CExportFields* fields = PageOf<CExportFields>()) fields->SaveSettings();
  if (CExportDelim* delim = PageOf<CExportDelim>()) delim->SaveSettings();
  CWizardDialog::OnDestroy();
}

// Reads the whole record for a single field, so BuildLine reads it once and asks for the texts
// itself.
std::string CMasterExportDlg::GetFieldValue(ICandidate& candidate, LONG fieldId) {
  return CExportValues::Read(candidate).FieldText(fieldId);
}

// The columns follow the tree from top to bottom. Whether a field is written depends on its
// Include, so a check changed since the last Next has no effect here.
std::string CMasterExportDlg::BuildLine(ICandidate& candidate, IExportFields& fields, const std::string& separator,
                                        const CCheckTreeCtrl& tree) {
  const CExportValues values = CExportValues::Read(candidate);
  CCsvLine line(separator);
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    ComPtr<IExportField> field = FieldOf(fields, tree.topLevelItem(i));
    if (ValueOf(*field.Get(), &IExportField::get_Include) != 0)
      line.Append(values.FieldText(ValueOf(*field.Get(), &IExportField::get_Id)));
  }
  return line.Text();
}

// The visitor returns false to stop early. Marked candidates are passed over before it is called,
// so they do not count as sample rows: if the second of six is marked, the sample shows the first,
// third, fourth and fifth.
void CMasterExportDlg::ForEachCandidate(const std::function<bool(ICandidate&)>& visit) const {
  if (!candidates_) return;
  const LONG count = ValueOf(*candidates_.Get(), &ICandidates::get_Count);
  for (LONG i = 0; i < count; ++i) {
    ComPtr<ICandidate> candidate = ItemOf<ICandidate>(*candidates_.Get(), i);
    // A candidate removed from the result stays in the collection, marked.
    if (ValueOf(*candidate.Get(), &ICandidate::get_Del) != 0) continue;
    if (!visit(*candidate.Get())) return;
  }
}

int CMasterExportDlg::CheckedFieldCount() const {
  const CExportFields* page = PageOf<CExportFields>();
  // Tree() dereferences a pointer that stays null until the page has been created, so this test
  // must come first.
  if (!page || !page->IsCreated()) return 0;
  int checked = 0;
  for (int i = 0; i < page->Tree().topLevelItemCount(); ++i)
    if (CCheckTreeCtrl::GetCheckState(page->Tree().topLevelItem(i))) ++checked;
  return checked;
}

// Gives one text for each checked field in tree order, and an empty list when the fields were not
// loaded. Its count should match CheckedFieldCount, from which the sample's columns are made.
std::vector<std::string> CMasterExportDlg::CheckedFieldValues(ICandidate& candidate) const {
  std::vector<std::string> texts;
  const CExportFields* page = PageOf<CExportFields>();
  if (!page || !page->Fields()) return texts;
  const CExportValues values = CExportValues::Read(candidate);
  const CCheckTreeCtrl& tree = page->Tree();
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = tree.topLevelItem(i);
    if (!CCheckTreeCtrl::GetCheckState(item)) continue;
    texts.push_back(values.FieldText(ValueOf(*FieldOf(*page->Fields(), item).Get(), &IExportField::get_Id)));
  }
  return texts;
}

// True only when a file was written and handed over to be opened. Each earlier way out leaves
// lastPath_ at the previous export.
bool CMasterExportDlg::OnWizardFinish() {
  if (!candidates_) return false;
  CExportDelim* delim = PageOf<CExportDelim>();
  if (!delim) return false;
  // Checked before WriteFile, so a refused separator leaves no file behind and uses up no number.
  if (const std::string problem = delim->SeparatorProblem(); !problem.empty()) {
    ShowPlainBox(this, QMessageBox::Warning, AppTitle(), QString::fromStdString(problem));
    return false;
  }
  const QString path = WriteFile(delim->GetSeparator());
  if (path.isEmpty()) return false;
  lastPath_ = path;
  OpenOrShowWhere(path.toStdString());
  return true;
}

// Returns the path of the finished file, or an empty string after the reason was shown.
QString CMasterExportDlg::WriteFile(const std::string& separator) {
  CExportFile file;
  if (!file.Create(CExportFile::DocumentsFolder())) {
    ShowErrorMessage(file.Error().toStdString());
    return {};
  }
  const CExportFields* fieldsPage = PageOf<CExportFields>();
  // Set inside the visitor and read after the walk, since the visitor's return value goes only to
  // ForEachCandidate.
  bool written = true;
  RunReported(
      "CMasterExportDlg::OnWizardFinish()",
      [&] {
        ForEachCandidate([&](ICandidate& candidate) {
          // Without the user's fields (they could not be loaded) every line is empty.
          const std::string line = fieldsPage && fieldsPage->Fields()
                                       ? BuildLine(candidate, *fieldsPage->Fields(), separator, fieldsPage->Tree())
                                       : CCsvLine(separator).Text();
          // The first failed write also ends the walk, so no further candidates are read for a
          // file that will be removed.
          written = file.Write(line);
          return written;
        });
      },
      TextErrors::kReported);
  // Close comes first in the test so that it also runs after a failed write. If it succeeds then,
  // Error() still holds the reason that Write gave.
  if (!file.Close() || !written) {
    ShowErrorMessage(file.Error().toStdString());
    // A file cut short could pass for a full export, so it is deleted.
    file.Remove();
    return {};
  }
  return file.Path();
}
