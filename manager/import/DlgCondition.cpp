/*
 * Runs an import on a worker thread and mirrors its progress in the page's widgets. Showing the
 * page queues StartRun, which locks the frame's buttons, builds a job from the earlier pages and
 * passes a worker to StartWorker; from then on the worker's signals drive the log, status line,
 * bar and result list on the GUI thread. The end of the thread leads to OnWorkerFinished, which
 * StartRun also calls itself when no worker got going, so the page is unlocked in one place.
 */
#include "manager/import/DlgCondition.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/StringIds.h"
#include "manager/import/FileImportWorker.h"
#include "manager/import/ImportQuestionDlg.h"
#include "manager/import/ImportTexts.h"
#include "manager/import/MasterImportDlg.h"
#include "manager/import/OdbcImportWorker.h"
#include "manager/import/WizFiles.h"
#include "manager/import/WizOdbc.h"
#include "manager/import/WizSource.h"
#include "ui/HtmlRichEdit.h"
#include "ui/PlainText.h"

CDlgCondition::CDlgCondition(QString caption, ComPtr<ICandidates> candidates, CRecordListCtrl* resultList,
                             std::string managerName, QWidget* parent)
    : CWizardPage(kPageId, parent),
      caption_(std::move(caption)),
      candidates_(std::move(candidates)),
      resultList_(resultList),
      managerName_(std::move(managerName)) {
  setObjectName(QStringLiteral("DlgCondition"));
}

// The override cursor belongs to the whole application, so a page destroyed during a run must take
// it back; without one shown this does nothing.
CDlgCondition::~CDlgCondition() { ShowWaitCursor(false); }

bool CDlgCondition::OnInitDialog() {
  title_ = MakePlain(new QLabel(this));
  title_->setObjectName(QStringLiteral("title"));
  status_ = MakePlain(new QLabel(this));
  status_->setObjectName(QStringLiteral("status"));
  stop_ = new QPushButton(QStringLiteral("Cancel"), this);
  stop_->setObjectName(QStringLiteral("stop"));
  stop_->setToolTip(QStringLiteral("Stop Import"));
  // Push buttons in a dialog are auto-default, so Enter could otherwise press Cancel.
  stop_->setAutoDefault(false);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setTextVisible(false);
  progress_->hide();
  log_ = new CHtmlRichEdit(this);
  log_->setObjectName(QStringLiteral("log"));
  log_->setReadOnly(true);
  log_->setLineWrapMode(QTextEdit::NoWrap);

  auto* grid = new QGridLayout(this);
  grid->addWidget(title_, 0, 0, 1, 2);
  grid->addWidget(status_, 0, 2);
  grid->addWidget(stop_, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("Results:"), this), 1, 0);
  grid->addWidget(progress_, 1, 1, 1, 3);
  grid->addWidget(log_, 2, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(2, 1);
  connect(stop_, &QPushButton::clicked, this, &CDlgCondition::OnStop);
  CWizardPage::OnInitDialog();
  return true;
}

CMasterImportDlg* CDlgCondition::Frame() const { return qobject_cast<CMasterImportDlg*>(Wizard()); }

// A key event counts as accepted unless ignore() is called, so returning early also keeps the key
// from travelling up to the dialog.
void CDlgCondition::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape never end the page or the wizard.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) return;
  CWizardPage::keyPressEvent(event);
}

void CDlgCondition::OnSetActive() {
  // The run starts once the frame has finished its page change, which would
  // otherwise set Back again.
  idle_ = false;
  // idle_ is already false at this point, so IsIdle reports a run even before the queued call
  // arrives.
  QMetaObject::invokeMethod(this, &CDlgCondition::StartRun, Qt::QueuedConnection);
}

// Locks the frame, then starts the worker that fits the chosen source. started turns true only
// after the worker's start was passed; a missing project leaves it false.
void CDlgCondition::StartRun() {
  CMasterImportDlg* frame = Frame();
  frame->SetTitle(caption_);
  frame->EnableBack(false);
  frame->ShowNext(false);
  frame->ShowStop(true);
  frame->EnableStop(true);
  bool started = false;
  RunReported("CDlgCondition::OnSetActive()", [&] {
    const bool odbc = frame->SourceChoice() == CWizSource::kOdbc;
    SetTitleLabel(*title_, odbc ? kImportFromOdbc : kImportFromFiles);
    if (frame->ProjectId() < 0) {
      // Without a chosen project nothing is imported.
      AddLog(QString::fromStdString(LoadResString(str::kSpecifyProject)), true);
      return;
    }
    if (odbc)
      RunOdbcImport();
    else
      RunFileImport();
    started = true;
  });
  // Without a running thread no finished signal will come, so the page is unlocked by a direct
  // call.
  if (!started) OnWorkerFinished();
}

// Gathers all the worker needs into the job here, on the GUI thread, so that the run works from
// its own job and not from the widgets.
void CDlgCondition::RunFileImport() {
  FileImportJob job;
  job.projectId = Frame()->ProjectId();
  job.files = Frame()->FilesPage().Files();
  job.scanned = Frame()->FilesPage().Scanned();
  job.skipped = Frame()->FilesPage().Skipped();
  job.managerName = managerName_;
  job.wordMode = Frame()->WordMode();
  job.candidates = candidates_;
  // A count beyond the bar's 16-bit range keeps its low 16 bits.
  progress_->setRange(0, static_cast<int>(job.files.size() & 0xFFFF));
  progress_->setValue(0);
  auto worker = std::make_unique<CFileImportWorker>(std::move(job));
  // The worker blocks until OnQuestion returns, which keeps the pointer to its local result valid
  // while the box is open.
  connect(worker.get(), &CFileImportWorker::AskNotResume, this, &CDlgCondition::OnQuestion,
          Qt::BlockingQueuedConnection);
  StartWorker(std::move(worker));
}

void CDlgCondition::RunOdbcImport() {
  const CWizOdbc& source = Frame()->OdbcPage();
  OdbcImportJob job;
  job.projectId = Frame()->ProjectId();
  // The three names lose blanks at their ends; login and password are passed exactly as typed.
  job.dataSource = source.DataSource().trimmed().toStdString();
  job.table = source.Table().trimmed().toStdString();
  job.field = source.Field().trimmed().toStdString();
  job.login = source.Login().toStdString();
  job.password = source.Password().toStdString();
  job.candidates = candidates_;
  // The worker gives the range once it has counted the rows.
  progress_->setRange(0, 0);
  // While both ends of the range are 0, the bar shows a busy indicator instead of a share.
  progress_->setValue(0);
  auto worker = std::make_unique<COdbcImportWorker>(std::move(job));
  connect(worker.get(), &COdbcImportWorker::AskInterrupt, this, &CDlgCondition::OnInterruptQuestion,
          Qt::BlockingQueuedConnection);
  StartWorker(std::move(worker));
}

// Connects everything before start(), so no early signal is lost. Connections without an explicit
// type are queued, because the worker emits from its own thread while the receivers live in the
// GUI thread.
void CDlgCondition::StartWorker(std::unique_ptr<CImportWorker> owned) {
  worker_ = std::move(owned);
  CImportWorker* worker = worker_.get();
  connect(worker, &CImportWorker::Logged, this, &CDlgCondition::AddLog);
  connect(worker, &CImportWorker::StatusChanged, status_, &QLabel::setText);
  connect(worker, &CImportWorker::ProgressShown, progress_, &QWidget::setVisible);
  connect(worker, &CImportWorker::ProgressRange, progress_, [this](int count) {
    // A count beyond the bar's 16-bit range keeps its low 16 bits.
    progress_->setRange(0, count & 0xFFFF);
    progress_->setValue(0);
  });
  // QProgressBar ignores values beyond its range. With 70,000 files the maximum is 70,000 - 65,536
  // = 4,464, and the steps after that leave the bar full.
  connect(worker, &CImportWorker::Stepped, progress_, [this] { progress_->setValue(progress_->value() + 1); });
  connect(worker, &CImportWorker::CandidateAdded, this, [this](const RowTextDateText7& row) {
    if (resultList_) resultList_->AddRow(row);
  });
  // Finds the first list row that carries the same itemData and rewrites it in place; when no row
  // matches, nothing changes. The row is taken by value because its update and row fields are set
  // here.
  connect(worker, &CImportWorker::CandidateRowChanged, this, [this](RowTextDateText7 row) {
    if (!resultList_) return;
    for (int i = 0; i < resultList_->GetItemCount(); ++i) {
      if (resultList_->GetItemData(i) != row.itemData) continue;
      row.update = true;
      row.row = i;
      resultList_->AddRow(row);
      return;
    }
  });
  // Blocking, so the worker goes on only after the user has closed the box.
  connect(
      worker, &CImportWorker::ErrorShown, this,
      [this](const QString& text) { WithoutWaitCursor([&] { ShowErrorMessage(text.toStdString()); }); },
      Qt::BlockingQueuedConnection);
  // The box shows the error's code and texts, as the run's log line does.
  connect(worker, &CImportWorker::ComFailed, this,
          [this](HRESULT code, const QString& source, const QString& description, LONG) {
            // This connection is queued, so the worker does not wait for the box and may finish
            // while it is still open.
            WithoutWaitCursor([&] { ReportComError(ComError(code, source.toStdString(), description.toStdString())); });
          });
  connect(worker, &QThread::finished, this, &CDlgCondition::OnWorkerFinished);
  ShowWaitCursor(true);
  worker->start();
}

// Qt keeps override cursors on a stack; the flag makes sure that one push is matched by exactly
// one pop, however often this is called.
void CDlgCondition::ShowWaitCursor(bool show) {
  if (show == waitCursor_) return;
  waitCursor_ = show;
  if (show)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void CDlgCondition::WithoutWaitCursor(const std::function<void()>& showBox) {
  // A box the user must answer shows the normal cursor; the wait cursor
  // comes back after it while the run goes on.
  const bool shown = waitCursor_;
  ShowWaitCursor(false);
  showBox();
  // The box runs its own event loop, in which OnWorkerFinished may be delivered. idle_ is then
  // true, and a cursor set again here would have nothing left to remove it.
  ShowWaitCursor(shown && !idle_);
}

// Runs on the GUI thread while the ODBC worker waits for the answer. After Yes the frame's buttons
// stay as they are until the run ends.
void CDlgCondition::OnInterruptQuestion(bool* interrupt) {
  WithoutWaitCursor([&] {
    *interrupt = QMessageBox::question(window(), QStringLiteral("Hirobe"),
                                       QStringLiteral("You really want to break database import?"),
                                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  });
  // Going on: Stop Import and Close are offered again.
  if (!*interrupt)
    if (CMasterImportDlg* frame = Frame()) {
      frame->EnableStop(true);
      frame->EnableClose(true);
    }
}

void CDlgCondition::OnQuestion(const QString& path, int* result) {
  WithoutWaitCursor([&] {
    CImportQuestionDlg question(path, window());
    *result = question.exec();
  });
}

// Ends a run, with or without a worker, and makes the page usable again.
void CDlgCondition::OnWorkerFinished() {
  if (worker_) {
    // finished is emitted shortly before the thread really ends; wait() covers that gap so the
    // object can be deleted.
    worker_->wait();
    // Once true, completed_ stays true, even if a later run breaks off.
    if (auto* files = qobject_cast<CFileImportWorker*>(worker_.get())) completed_ = completed_ || files->Completed();
    // A failed ODBC run ends on its failure and partial count, not on "Ready".
    if (auto* odbc = qobject_cast<COdbcImportWorker*>(worker_.get()); odbc && !odbc->Failed())
      AddLog(QStringLiteral("Ready"), false);
    // Deletion is left to the event loop, while worker_ is empty at once, so a later OnStop finds
    // no worker to stop.
    worker_.release()->deleteLater();
  }
  progress_->hide();
  status_->clear();
  idle_ = true;
  ShowWaitCursor(false);
  if (CMasterImportDlg* frame = Frame()) {
    frame->EnableBack(true);
    frame->EnableStop(false);
  }
  // Called last, when the page is already idle and the buttons are set, so the result form sees
  // the final state.
  if (runEnded_) runEnded_();
  emit RunEnded();
}

int CDlgCondition::OnWizardBack() {
  return Frame()->SourceChoice() == CWizSource::kOdbc ? CWizOdbc::kPageId : CWizFiles::kPageId;
}

// Only asks the worker to stop. The page becomes idle later, when the thread has ended.
void CDlgCondition::OnStop() {
  if (worker_) worker_->Stop();
  if (CMasterImportDlg* frame = Frame()) frame->EnableStop(false);
}

// AppendFormat gives a reference to the format that AppendNow writes with, so the former format is
// saved and put back; otherwise the lines after a highlighted one would be red and bold too.
void CDlgCondition::AddLog(const QString& text, bool highlight) {
  QTextCharFormat& format = log_->AppendFormat();
  const QTextCharFormat normal = format;
  if (highlight) {
    format.setForeground(QColor(255, 0, 0));
    format.setFontWeight(QFont::Bold);
  }
  log_->AppendNow(text + QStringLiteral("\r\n"));
  format = normal;
}

// The widgets exist only after OnInitDialog; before that both texts are empty.
QString CDlgCondition::LogText() const { return log_ ? log_->toPlainText() : QString(); }
QString CDlgCondition::StatusText() const { return status_ ? status_->text() : QString(); }
