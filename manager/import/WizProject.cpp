/*
 * Lists the projects open to the logged-in user and turns the marked row into the import's target.
 * The project id travels as the row's item data: LoadProjects stores it, and OnKillActive reads it
 * back into projectId_ when the page is left. Next depends on whether the list has rows.
 */
#include "manager/import/WizProject.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ProjectStatusList.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/import/MasterImportDlg.h"

namespace {

// The projects the import may go to (the status selector of IProjects::Init).
constexpr SHORT kImportProjects = 4;

}  // namespace

CWizProject::CWizProject(QString caption, QWidget* parent)
    : CWizardPage(kPageId, parent), caption_(std::move(caption)) {
  setObjectName(QStringLiteral("WizProject"));
}

// The columns must exist before LoadProjects adds rows, and the rows before the first is selected
// and Next is set. The page must already belong to a wizard.
bool CWizProject::OnInitDialog() {
  auto* title = new QLabel(QString::fromStdString(LoadResString(str::kSelectProject)), this);
  title->setObjectName(QStringLiteral("title"));
  list_ = new CRecordListCtrl(this);
  list_->setObjectName(QStringLiteral("1058"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(list_, 1);
  CWizardPage::OnInitDialog();
  for (const char* caption : {"Name", "Starting Date", "Status", "Clients"})
    list_->InsertColumn(list_->GetColumnCount(), caption, Qt::AlignLeft, 180);
  LoadProjects();
  if (list_->GetItemCount() > 0) list_->SelectRow(0);
  Wizard()->EnableNext(list_->GetItemCount() > 0);
  return true;
}

void CWizProject::LoadProjects() {
  // The user's id and access level go to Init, which decides what is listed. Failures are reported
  // under the name of OnInitDialog, the caller.
  RunReported("CWizProject::OnInitDialog()", [&] {
    ThrowIfFailed(CreateInstance(CLSID_ProjectsObj, &projects_));
    ThrowIfFailed(projects_->Init(gc_user.GetUserId(), gc_user.GetAccessLevel(), kImportProjects));
    const CProjectStatusList statuses;
    const LONG count = ValueOf(*projects_.Get(), &IProjects::get_Count);
    for (LONG i = 0; i < count; ++i) {
      auto project = ItemOf<IProject>(*projects_.Get(), i);
      IProject& p = *project.Get();
      RowText4 row;
      // The four texts must stay in the order of the column captions: name, start, status, client.
      row.texts = {TextOf(p, &IProject::get_Name), FormatShortDate(ValueOf(p, &IProject::get_Start)),
                   statuses.GetName(static_cast<unsigned>(ValueOf(p, &IProject::get_Status))),
                   TextOf(p, &IProject::get_ClientName)};
      // The cast to unsigned is undone in OnKillActive: an id of -1 is stored as 4294967295 and
      // comes back as -1, so the test for negative ids still works.
      row.itemData = static_cast<DWORD>(ValueOf(p, &IProject::get_Id));
      list_->AddRow(row);
    }
  });
}

void CWizProject::OnSetActive() {
  Wizard()->SetTitle(caption_);
  // The button is shared with the other pages, so its state is set again at each visit.
  Wizard()->EnableNext(list_->GetItemCount() > 0);
}

// With no row marked the page may be left and projectId_ keeps its former value. A negative id
// shows the message and returns false.
bool CWizProject::OnKillActive() {
  const int row = list_->GetSelectionMark();
  if (row < 0) return true;
  projectId_ = static_cast<LONG>(list_->GetItemData(row));
  if (projectId_ < 0) {
    ShowErrorMessage(LoadResString(str::kNeedActiveProject));
    return false;
  }
  return true;
}

void CWizProject::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape stop here, so they reach neither the base class nor a parent dialog.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) return;
  CWizardPage::keyPressEvent(event);
}
