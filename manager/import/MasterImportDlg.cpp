/*
 * Runs the import wizard as a modal dialog. Run() builds the pages, adds them to the frame and
 * returns when the dialog has ended. The frame finds a page by its type through PageOf() and hands
 * out its choices by accessors such as ProjectId() and SourceChoice(). Closing passes through
 * closeEvent() or OnCancel(), which deal with a file scan first and a running import second.
 */
#include "manager/import/MasterImportDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/import/DlgCondition.h"
#include "manager/import/WizFiles.h"
#include "manager/import/WizOdbc.h"
#include "manager/import/WizProject.h"
#include "manager/import/WizSource.h"
#include "ui/PlainText.h"

namespace {

// Only Yes confirms; closing the box counts as No.
bool Confirmed(QWidget* parent, const char* question) {
  return QMessageBox::question(parent, QStringLiteral("Confirmation"), QString::fromUtf8(question),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

CMasterImportDlg::CMasterImportDlg(QWidget* parent) : CWizardDialog(212, parent) {
  setObjectName(QStringLiteral("MasterImportDlg"));
  stop_ = new QPushButton(QStringLiteral("Stop Import"), this);
  stop_->setObjectName(QString::number(kIdStopImport));
  // A push button in a dialog is auto default unless told otherwise, and Enter could then press
  // it.
  stop_->setAutoDefault(false);
  stop_->hide();
  // Stop Import takes the place of Next.
  ButtonRow()->insertWidget(ButtonRow()->indexOf(GetButton(kIdNext)) + 1, stop_);
  status_ = MakePlain(new QLabel(this));
  status_->setObjectName(QString::number(kIdStatusLine));
  // A long line wraps in the room the buttons leave; it never widens the wizard.
  status_->setWordWrap(true);
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  ButtonRow()->insertWidget(0, status_, 1);
  // The status line at index 0 has stretch 1; taking the stretch from the spacers after it leaves
  // the free width to that line.
  for (int i = 1; i < ButtonRow()->count(); ++i)
    if (ButtonRow()->itemAt(i)->spacerItem()) ButtonRow()->setStretch(i, 0);
  // The run page is looked up at each click because the pages are added only after this
  // constructor has finished.
  connect(stop_, &QPushButton::clicked, this, [this] {
    if (CDlgCondition* run = RunPage()) run->OnStop();
  });
  resize(820, 480);
}

void CMasterImportDlg::Run(ComPtr<ICandidates> candidates, CRecordListCtrl* resultList, const std::string& managerName,
                           QWidget* parent, const std::function<void()>& runEnded) {
  const QString caption = QString::fromStdString(LoadResString(str::kImportWizard));
  // The frame has to be declared before the pages: locals are destroyed in reverse order, so a
  // page that became a child of the frame is gone before the frame deletes its children.
  CMasterImportDlg frame(parent);
  CWizProject project(caption + QStringLiteral(" 1 of 4"));
  CWizSource source(caption + QStringLiteral(" 2 of 4"));
  // The files page and the ODBC page both carry step 3, so five pages make four steps.
  CWizFiles files(caption + QStringLiteral(" 3 of 4"));
  CWizOdbc odbc(caption + QStringLiteral(" 3 of 4"));
  CDlgCondition run(caption + QStringLiteral(" 4 of 4"), std::move(candidates), resultList, managerName);
  run.SetRunEnded(runEnded);
  frame.AddPage(&project, CWizProject::kPageId);
  frame.AddPage(&source, CWizSource::kPageId);
  frame.AddPage(&files, CWizFiles::kPageId);
  frame.AddPage(&odbc, CWizOdbc::kPageId);
  frame.AddPage(&run, CDlgCondition::kPageId);
  frame.DoModal();
}

// Gives the first page of the type, or null while none has been added; the accessors for plain
// values turn null into -1, 0 or false.
template <class Page>
Page* CMasterImportDlg::PageOf() const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (auto* page = qobject_cast<Page*>(GetPage(i))) return page;
  return nullptr;
}

void CMasterImportDlg::ShowStop(bool show) { stop_->setVisible(show); }

void CMasterImportDlg::ShowNext(bool show) { GetButton(kIdNext)->setVisible(show); }

// Close is disabled only while Stop is both enabled and visible. Visibility is read at this
// moment, so ShowStop(true) has to come before EnableStop(true) for Close to be locked.
void CMasterImportDlg::EnableStop(bool enable) {
  stop_->setEnabled(enable);
  EnableClose(!(enable && stop_->isVisible()));
}

void CMasterImportDlg::EnableClose(bool enable) { GetButton(kIdClose)->setEnabled(enable); }

LONG CMasterImportDlg::ProjectId() const {
  const CWizProject* project = PageOf<CWizProject>();
  return project ? project->ProjectId() : -1;
}

int CMasterImportDlg::SourceChoice() const {
  const CWizSource* source = PageOf<CWizSource>();
  return source ? source->Choice() : 0;
}

bool CMasterImportDlg::WordMode() const {
  const CWizSource* source = PageOf<CWizSource>();
  return source && source->UseWord();
}

// Gives a reference and not a pointer, so the page must have been added before the call, as Run()
// does.
CWizFiles& CMasterImportDlg::FilesPage() const { return *PageOf<CWizFiles>(); }

CWizOdbc& CMasterImportDlg::OdbcPage() const { return *PageOf<CWizOdbc>(); }

CDlgCondition* CMasterImportDlg::RunPage() const { return PageOf<CDlgCondition>(); }

bool CMasterImportDlg::OnInitDialog() {
  CWizardDialog::OnInitDialog();
  ShowFinish(false);
  if (CWizardPage* active = GetActivePage()) active->TakeFocus();
  return true;
}

// True tells the caller to go on with closing. After a Yes the scan is asked for again, so closing
// continues only if it has really ended; otherwise the wizard stays open.
bool CMasterImportDlg::StopScanFirst() {
  CWizFiles* files = PageOf<CWizFiles>();
  if (!files || !files->IsScanning()) return true;
  if (!Confirmed(this, "Are you sure you want to stop adding files?")) return false;
  files->RequestScanStop();
  return !files->IsScanning();
}

void CMasterImportDlg::closeEvent(QCloseEvent* event) {
  // Ignored first, because the wizard ends through OnCancel() and not through Qt's own closing.
  // The scan check there passes at once when the scan has already ended here.
  event->ignore();
  if (!StopScanFirst()) return;
  const CDlgCondition* run = RunPage();
  // An import is never closed away while it runs.
  if (run && !run->IsIdle()) return;
  OnCancel();
}

void CMasterImportDlg::OnCancel() {
  if (!StopScanFirst()) return;
  CDlgCondition* run = RunPage();
  if (run && run->IsCreated() && !run->IsIdle()) {
    // A running import is only told to stop; the wizard stays open, and closing it takes another
    // request.
    run->OnStop();
    return;
  }
  // The question is asked only while there is a list to lose: files are listed and the import has
  // not completed.
  const CWizFiles* files = PageOf<CWizFiles>();
  if (files && files->IsCreated() && files->FileCount() > 0 && !(run && run->IsCompleted()) &&
      !Confirmed(this, "Are you sure you want to exit the wizard?"))
    return;
  CWizardDialog::OnCancel();
}
