/*
 * Lets the user gather the resume files for the import, picked in a dialog or found by a folder
 * scan, and choose the formats. Both ways end in AddScannedFiles, which keeps the visible rows,
 * paths_, listed_ and scanned_ in step. ScanFolder runs a worker thread under a nested event loop,
 * so the page goes on handling events, and scan_ points at the worker only during that time. After
 * changes to the list or the scan state, ApplyRunImportRule decides again whether Next is enabled.
 */
#include "manager/import/WizFiles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/StringIds.h"
#include "manager/import/DlgCondition.h"
#include "manager/import/FileIconDelegate.h"
#include "manager/import/FolderPicker.h"
#include "manager/import/FolderScanWorker.h"
#include "manager/import/MasterImportDlg.h"
#include "ui/XPGroupBox.h"

namespace {

QCheckBox* AddSwitch(QLayout* layout, const char* text, const char* id, const char* valueName) {
  auto* box = new QCheckBox(QString::fromUtf8(text));
  box->setObjectName(QString::fromUtf8(id));
  // A switch missing from the registry starts on.
  box->setChecked(CRegistrySettings(settings::kKeyOptions).GetFlag(valueName) != 0);
  layout->addWidget(box);
  return box;
}

}  // namespace

CWizFiles::CWizFiles(QString caption, QWidget* parent) : CWizardPage(kPageId, parent), caption_(std::move(caption)) {
  setObjectName(QStringLiteral("WizFiles"));
}

CWizFiles::~CWizFiles() = default;

bool CWizFiles::OnInitDialog() {
  auto* title = new QLabel(QString::fromStdString(LoadResString(str::kAddResumeFiles)), this);
  title->setObjectName(QStringLiteral("title"));
  tools_ = new QToolBar(this);
  tools_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  tools_->addAction(QIcon(":/icons/file-plus.svg"), QStringLiteral("Add File"), this, &CWizFiles::OnAddFile);
  tools_->addAction(QIcon(":/icons/folder-open.svg"), QStringLiteral("Add Folder"), this, &CWizFiles::OnAddFolder);
  tools_->addAction(QIcon(":/icons/trash-2.svg"), QStringLiteral("Remove"), this, &CWizFiles::OnRemove);
  list_ = new CRecordListCtrl(this);
  list_->setObjectName(QStringLiteral("1058"));
  // Unsorted rows keep the order in which the files were added, which is also the order Files
  // returns them in.
  list_->m_bSortable = false;
  list_->horizontalHeader()->hide();
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->InsertColumn(0, "", Qt::AlignLeft, 420);
  list_->setItemDelegateForColumn(0, new CFileIconDelegate(list_));
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, &CWizFiles::ShowMenu);

  auto* formats = new CXPGroupBox(QStringLiteral("Format "), this);
  auto* switches = new QVBoxLayout(formats);
  word_ = AddSwitch(switches, "Microsoft Word (*.doc,  *.rtf,  *.odt)", "1095", settings::kImportWord);
  pdf_ = AddSwitch(switches, "PDF (*.pdf)", "1098", settings::kImportPdf);
  text_ = AddSwitch(switches, "Plain Text (*.txt)", "1096", settings::kImportText);
  html_ = AddSwitch(switches, "HTML (*.html, *.htm)", "1097", settings::kImportHtml);
  switches->addStretch(1);
  lastBrowseFolder_ =
      QString::fromUtf8(CRegistrySettings(settings::kKeyOptions).GetString(settings::kLastBrowseFolder));

  auto* side = new QVBoxLayout;
  side->addWidget(tools_);
  side->addWidget(formats, 1);
  auto* body = new QHBoxLayout;
  body->addWidget(list_, 1);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(body, 1);
  CWizardPage::OnInitDialog();
  ApplyGroupBoxStyle(*formats);
  return true;
}

ImportFormats CWizFiles::Formats() const {
  return {word_->isChecked(), pdf_->isChecked(), text_->isChecked(), html_->isChecked()};
}

void CWizFiles::OnSetActive() {
  auto* frame = qobject_cast<CMasterImportDlg*>(Wizard());
  frame->SetTitle(caption_);
  // The buttons belong to the frame and serve other pages too, so captions and visibility are set
  // again on each activation. Next leads to the run page from here and is labelled accordingly.
  frame->SetNextText(QString::fromStdString(LoadResString(str::kRunImport)));
  frame->ShowNext(true);
  frame->ShowStop(false);
  ApplyRunImportRule();
}

int CWizFiles::OnWizardNext() { return CDlgCondition::kPageId; }

void CWizFiles::ApplyRunImportRule() {
  // Next stays off during a scan even when files are listed already, because the list is still
  // growing. A page without a wizard has no button to set.
  if (Wizard()) Wizard()->EnableNext(FileCount() > 0 && !IsScanning());
}

void CWizFiles::AddFile(const QString& path) { AddFiles({path}); }

void CWizFiles::AddFiles(const QStringList& paths) { AddScannedFiles(paths, {}); }

void CWizFiles::AddScannedFiles(const QStringList& paths, const ScannedFiles& scanned) {
  int last = -1;
  for (const QString& path : paths) {
    std::string text = path.toStdString();
    // listed_ refuses duplicates: a path already in the list is passed over silently and its scan
    // record, or the lack of one, stays as it was. Paths are compared as exact strings, so two
    // spellings of one file make two rows.
    if (!listed_.insert(text).second) continue;
    if (auto found = scanned.find(text); found != scanned.end()) scanned_.insert_or_assign(text, found->second);
    // The row carries its index in paths_, not its position, so removing a row leaves the indices
    // of the others valid. After adding A, B and C and removing B, the rows hold 0 and 2, and the
    // next file gets 3. The size is read before push_back, when it equals the index the new path
    // will have.
    last = list_->InsertRow(CImportRules::Shown(text), static_cast<DWORD>(paths_.size()));
    paths_.push_back(std::move(text));
  }
  // Selecting scrolls, which measures the whole list: once per batch, not per row.
  if (last >= 0) list_->SelectRow(last);
  ApplyRunImportRule();
}

std::vector<std::string> CWizFiles::Files() const {
  std::vector<std::string> files;
  // Goes by the rows and not by paths_, which still holds the files that were removed.
  for (int row = 0; row < list_->GetItemCount(); ++row) files.push_back(paths_[list_->GetItemData(row)]);
  return files;
}

ScannedFiles CWizFiles::Scanned() const { return scanned_; }

void CWizFiles::NoteSkipped(const QString& path, const QString& reason) {
  // A folder of many files of other kinds names each once, without a search per file.
  std::string file = path.toStdString();
  if (skippedPaths_.insert(file).second) skipped_.push_back({std::move(file), reason.toStdString()});
}

// The list is created in OnInitDialog; until then the count is 0.
int CWizFiles::FileCount() const { return list_ ? list_->GetItemCount() : 0; }

void CWizFiles::OnAddFile() {
  const ImportFormats formats = Formats();
  QStringList filters;
  if (formats.word) filters << QStringLiteral("Microsoft Word (*.doc *.rtf *.odt)");
  if (formats.pdf) filters << QStringLiteral("PDF (*.pdf)");
  if (formats.html) filters << QStringLiteral("HTML (*.htm *.html)");
  if (formats.text) filters << QStringLiteral("Plain text (*.txt)");
  // An empty filter would make the dialog offer files of any kind, so it is not opened when all
  // the switches are off.
  if (filters.isEmpty()) {
    QMessageBox::information(this, QString::fromStdString(LoadResString(str::kAppTitle)),
                             QStringLiteral("Select format files"));
    return;
  }
  // A cancelled dialog returns an empty list, which adds no row and leaves the selection alone.
  AddFiles(QFileDialog::getOpenFileNames(this, QString(), CFolderPicker::StartFolder(lastBrowseFolder_),
                                         filters.join(";;")));
}

void CWizFiles::OnAddFolder() {
  std::optional<QString> folder =
      CFolderPicker::Browse(this, QString::fromStdString(LoadResString(str::kSelectImportFolder)), lastBrowseFolder_);
  if (!folder || folder->isEmpty()) return;
  ScanFolder(*folder);
}

void CWizFiles::ScanFolder(const QString& folder) {
  auto* frame = qobject_cast<CMasterImportDlg*>(Wizard());
  // The folder ends with a slash, as ScannedFile::folder requires: "/in" becomes "/in/", and
  // "/in/" stays as it is.
  lastBrowseFolder_ = folder.endsWith('/') ? folder : folder + '/';
  // One scan, one list: what an earlier scan passed over is not named again.
  skipped_.clear();
  skippedPaths_.clear();
  const bool subfolders = CRegistrySettings(settings::kKeyOptions).GetDword(settings::kIncludeSubfolders) != 0;
  // The worker lives in this call, so the function must not return before the thread has finished;
  // the event loop below waits for that.
  CFolderScanWorker scan(lastBrowseFolder_, Formats(), subfolders);
  connect(&scan, &CFolderScanWorker::FilesFound, this, &CWizFiles::AddScannedFiles);
  qsizetype found = 0;
  // Counts what the scan reports, before duplicates are dropped, so scanning a folder whose files
  // are all listed already does not read as nothing to import. With `this` as context the lambda
  // runs in the page's thread, and the counter needs no lock.
  connect(&scan, &CFolderScanWorker::FilesFound, this, [&found](const QStringList& paths) { found += paths.size(); });
  connect(&scan, &CFolderScanWorker::FileSkipped, this, &CWizFiles::NoteSkipped);
  connect(&scan, &CFolderScanWorker::StatusChanged, frame->StatusLine(), &QLabel::setText);
  QEventLoop wait;
  // Connected before the start, so that even a scan that ends at once is noticed: its quit is
  // queued to this thread and takes effect once the loop runs.
  connect(&scan, &QThread::finished, &wait, &QEventLoop::quit);
  // The close button serves as the scan's Stop until the loop has ended.
  frame->GetButton(CWizardDialog::kIdClose)->setText(QStringLiteral("Stop"));
  frame->EnableBack(false);
  tools_->setEnabled(false);
  // Set before the rule is applied and cleared before it is applied again at the end, so that Next
  // goes off for the scan and comes back after it.
  scan_ = &scan;
  ApplyRunImportRule();
  scan.start();
  // The list fills as files arrive; Stop and Close are served meanwhile.
  wait.exec();
  // Batches the worker sent shortly before it finished may still be queued for this page.
  // Delivering them now makes the list, found and skipped_ complete before the closing message is
  // chosen.
  QCoreApplication::sendPostedEvents(this);
  scan_ = nullptr;
  // A folder with nothing to list would leave an empty list without a word.
  frame->StatusLine()->setText(found == 0 && !scan.StopRequested() ? NothingToImportText() : QString());
  frame->EnableBack(true);
  tools_->setEnabled(true);
  frame->GetButton(CWizardDialog::kIdClose)->setText(QStringLiteral("Close"));
  ApplyRunImportRule();
}

// "Nothing to import in this folder", with the first file passed over, by
// name, and why.
QString CWizFiles::NothingToImportText() const {
  QString text = QStringLiteral("Nothing to import in this folder");
  if (skipped_.empty()) return text;
  // The smallest path and not the first one reported, so the text does not depend on the order in
  // which the scan met the files.
  const SkippedFile& first = *std::min_element(
      skipped_.begin(), skipped_.end(), [](const SkippedFile& a, const SkippedFile& b) { return a.path < b.path; });
  text += QStringLiteral(": %1 - skipped (%2)")
              .arg(QString::fromStdString(CImportRules::Shown(CImportRules::FileNameOf(first.path))),
                   QString::fromStdString(first.reason));
  const std::size_t more = skipped_.size() - 1;
  // With three skipped files the text ends in ", and 2 more files", with two in ", and 1 more
  // file"; with one nothing is added.
  if (more > 0) text += QStringLiteral(", and %1 more file%2").arg(more).arg(more == 1 ? "" : "s");
  return text;
}

void CWizFiles::RequestScanStop() {
  // Only asks for the stop; ScanFolder carries on once the thread has really finished.
  if (scan_) scan_->Stop();
}

void CWizFiles::OnRemove() {
  const int row = list_->GetSelectionMark();
  if (row < 0) return;
  // The entry stays in paths_, since erasing it would shift the indices the other rows hold; it
  // also keeps this reference valid through the erasures below. Once out of listed_, the same file
  // can be added again and gets a new entry.
  const std::string& path = paths_[list_->GetItemData(row)];
  listed_.erase(path);
  scanned_.erase(path);
  list_->DeleteSelected();
  // The row above takes the selection: removing row 3 selects row 2, and removing row 0 selects
  // the new row 0. Remove can thus be pressed repeatedly.
  if (list_->GetItemCount() > 0) list_->SelectRow(row > 0 ? row - 1 : 0);
  ApplyRunImportRule();
}

void CWizFiles::OnPreviewFile() {
  const int row = list_->GetSelectionMark();
  if (row >= 0) OpenOrShowWhere(paths_[list_->GetItemData(row)]);
}

void CWizFiles::ShowMenu(const QPoint& position) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("Add File"), this, &CWizFiles::OnAddFile);
  menu.addAction(QStringLiteral("Add Folder"), this, &CWizFiles::OnAddFolder);
  menu.addSeparator();
  menu.addAction(QStringLiteral("Preview File"), this, &CWizFiles::OnPreviewFile);
  menu.addSeparator();
  menu.addAction(QStringLiteral("Remove"), this, &CWizFiles::OnRemove);
  // A scroll area reports the position in its viewport's coordinates, so the viewport and not the
  // list maps it to the screen.
  menu.exec(list_->viewport()->mapToGlobal(position));
}

void CWizFiles::OnDestroyPage() {
  // During a scan nothing is written, and the stored switches and folder keep their earlier
  // values.
  if (IsScanning()) return;
  CRegistrySettings options(settings::kKeyOptions);
  const ImportFormats formats = Formats();
  options.SetDword(formats.word, settings::kImportWord);
  options.SetDword(formats.pdf, settings::kImportPdf);
  options.SetDword(formats.text, settings::kImportText);
  options.SetDword(formats.html, settings::kImportHtml);
  options.SetString(lastBrowseFolder_.toUtf8().constData(), settings::kLastBrowseFolder);
}

void CWizFiles::keyPressEvent(QKeyEvent* event) {
  // Returning here leaves the event accepted, so it does not travel up to the dialog, where Return
  // or Enter would press the default button and Escape would cancel.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) return;
  CWizardPage::keyPressEvent(event);
}
