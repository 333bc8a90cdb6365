/*
 * Shows the projects as an icon list with an information panel, and creates, edits and deletes
 * them. Rows carry the project's item number, which ProjectAt uses as a position in the shared
 * collection g_pIProjects. The commands check the access level and the collection first, then
 * change a project object, mark it as new, edited or deleted, and have the collection store it.
 * Only after a successful store do they raise g_bProjectsChanged and update the list and the
 * panel. The wizard and the sheet use the same pages, which change the project's user links and
 * mailboxes directly and hand over the other values through getters.
 */
#include "manager/projects/ProjectForm.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>

#include "com/CollectionItem.h"
#include "com/OleDate.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordPageCommands.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StaleRecord.h"
#include "manager/controls/StringIds.h"
#include "manager/projects/MasterProjectDlg.h"
#include "manager/projects/PageOperation.h"
#include "manager/projects/Project1.h"
#include "manager/projects/Project2.h"
#include "manager/projects/Project3.h"
#include "manager/projects/ProjectChangeFlags.h"
#include "manager/projects/ProjectInfoPanel.h"
#include "manager/projects/ProjectRules.h"
#include "manager/projects/ProjectSheet.h"
#include "manager/projects/ProjectStep.h"
#include "manager/projects/ProjectWebAdDlg.h"
#include "manager/projects/RecordValues.h"
#include "ui/LinkButton.h"

namespace {

constexpr int kTopArea = 160;
constexpr int kPanelHeight = 110;
// The wizard and the sheet can end with this result as well as with Accepted; both count as a
// confirmation.
constexpr int kFinished = CWizardDialog::kIdFinish;
// The ids under which OnWizard adds its four steps to the frame.
constexpr int kStep1 = 145;
constexpr int kStep2 = 149;
constexpr int kStep3 = 150;
constexpr int kStep4 = 155;

constexpr const char* kProjectIcon = ":/icons/briefcase.svg";

// Throws on failure, so it has to be called where exceptions are handled, as in the RunReported
// blocks. The item must be a valid position in g_pIProjects, which callers check for null
// beforehand.
ComPtr<IProject> ProjectAt(LONG item) { return ItemOf<IProject>(*g_pIProjects.Get(), item); }

// Both icons are null because PlaceHeader draws the pictures itself, together with the notes and
// the caption taken from this structure.
IconListPageLook Look() {
  return {.newText = QStringLiteral("Create a new project ..."),
          .newLinkName = "createLink",
          .newIcon = nullptr,
          .newNote = QStringLiteral("Click link above to create a project with Hirobe"),
          .editText = QStringLiteral("Edit a project ..."),
          .editLinkName = "editLink",
          .editIcon = nullptr,
          .editNote = QStringLiteral("Edit an existing project"),
          .caption = QStringLiteral("List of projects :"),
          .listName = "projects",
          .grid = QSize(150, 64),
          .editMenuText = CRecordPageCommands::kPropertiesText,
          .refreshName = "CProjectForm::OnRefresh()"};
}

// A link with its picture to the left and its note under it.
void PlaceLink(QWidget* form, CLinkButton* link, const char* icon, const QString& note, int top) {
  auto* picture = new QLabel(form);
  picture->setPixmap(QIcon(QString::fromUtf8(icon)).pixmap(32, 32));
  picture->setGeometry(12, top, 32, 32);
  link->move(54, top);
  auto* rule = new QFrame(form);
  rule->setFrameShape(QFrame::HLine);
  rule->setGeometry(54, top + 26, 320, 1);
  auto* text = new QLabel(note, form);
  text->setGeometry(54, top + 30, 420, 18);
}

}  // namespace

CProjectForm::CProjectForm(QWidget* parent) : CIconListPage(Look(), parent), info_(new CProjectInfoPanel(this)) {
  setObjectName(QStringLiteral("ProjectForm"));
  PlaceHeader();
  EnableEditLink();
}

// The links with their pictures and notes and the caption, on white, in the
// room above the list.
void CProjectForm::PlaceHeader() {
  // A child widget does not paint its own background unless this is on; without it the white set
  // below would not show.
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  PlaceLink(this, NewLink(), ":/icons/file-plus.svg", PageLook().newNote, 12);
  PlaceLink(this, EditLink(), ":/icons/settings.svg", PageLook().editNote, 70);
  auto* caption = new QLabel(PageLook().caption, this);
  caption->setStyleSheet(QStringLiteral("font-weight: bold; background: white"));
  caption->setGeometry(12, 134, 300, 20);
}

// The base class lays out first and its list geometry is then replaced. At a height of 600 the
// list runs from 160 for 330 pixels and the panel takes the last 110, from 490. Below 270 the
// list's height is held at 0 instead of turning negative.
void CProjectForm::resizeEvent(QResizeEvent* event) {
  CIconListPage::resizeEvent(event);
  List()->setGeometry(0, kTopArea, width(), std::max(0, height() - kPanelHeight - kTopArea));
  info_->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);
  info_->show();
}

// Tells the user when the access level is too low, so the commands call it before anything else.
// MayChangeRecords makes the same check silently and also needs the collection.
bool CProjectForm::Permitted() {
  if (CProjectRules::MayManageProjects(gc_user.GetAccessLevel())) return true;
  QMessageBox::information(this, QString(), tr("Your access level does not permit this command."));
  return false;
}

bool CProjectForm::MayChangeRecords() const {
  return CProjectRules::MayManageProjects(gc_user.GetAccessLevel()) && g_pIProjects;
}

void CProjectForm::AddProjectRow(const std::string& name, LONG item) {
  // The new row becomes the current one, so a SetFields call that follows shows the new project.
  List()->setCurrentItem(AppendRow(QIcon(kProjectIcon), name, item));
}

bool CProjectForm::ShowsRecords() const { return static_cast<bool>(g_pIProjects); }

// Reloads the shared collection for the logged-in user and adds a row for each project. There is
// no RunReported here: a failure leaves as an exception for the caller to handle.
void CProjectForm::LoadRecords() {
  ThrowIfFailed(g_pIProjects->Init(gc_user.GetUserId(), gc_user.GetAccessLevel(), 4));
  LONG count = 0;
  ThrowIfFailed(g_pIProjects->get_Count(&count));
  for (LONG i = 0; i < count; ++i) {
    auto project = ProjectAt(i);
    AppendRow(QIcon(kProjectIcon), TextOf(*project.Get(), &IProject::get_Name),
              ValueOf<LONG>(*project.Get(), &IProject::get_Item));
  }
}

// Shows the current row's project in the panel. The values start out as "nothing selected": empty
// texts, status -1 and the not-applicable client text.
void CProjectForm::SetFields() {
  std::string name;
  std::string date;
  int status = -1;
  std::string client = LoadResString(str::kNotApplicable);
  RunReported("CProjectForm::SetFields()", [&] {
    QListWidgetItem* row = List()->currentItem();
    // This leaves only the lambda. The panel is still updated below, so without a usable row it is
    // cleared and does not keep the previous project's data.
    if (!row || row->data(Qt::UserRole).toInt() < 0 || !g_pIProjects) return;
    auto project = ProjectAt(row->data(Qt::UserRole).toInt());
    name = TextOf(*project.Get(), &IProject::get_Name);
    date = FormatLongDateTime(ValueOf<DATE>(*project.Get(), &IProject::get_Start));
    status = ValueOf<SHORT>(*project.Get(), &IProject::get_Status);
    client = TextOf(*project.Get(), &IProject::get_ClientName);
  });
  info_->SetFields(name, date, status, client);
}

// Runs the four-step wizard on a project object that is not yet in the collection, then adds and
// stores it. Steps 2 and 3 write links and mailboxes into that object while the wizard is open;
// the other values are collected afterwards.
bool CProjectForm::OnWizard() {
  if (!Permitted() || !g_pIProjects) return false;
  ComPtr<IProject> project;
  if (FAILED(CreateInstance(CLSID_ProjectObj, &project))) {
    LogCreateFailure("CreateInstance(__uuidof(ProjectObj))", "ProjectForm", __LINE__);
    return false;
  }
  CMasterProjectDlg frame(this);
  auto* general = new CProject1;
  // A new project starts with no name, the current time, status 0 and no client, and with the
  // logged-in user as its owner.
  general->SetValues("", DateNow(), 0, CProjectRules::kNoClientId);
  auto* owners = new CProject2(*project.Get());
  owners->SetOwnerId(gc_user.GetUserId());
  auto* mailboxes = new CProject3(*project.Get());
  auto* webAd = new CProjectWebAdDlg;
  // The callbacks fill the page, take its controls into its members, and tell whether the name
  // allows going on. The last one reads the edit box and not Name(), which changes only when
  // TakeControls runs.
  CProjectStep step1(frame, general, QStringLiteral("New project - Step 1 of 4"), false,
                     {[general] { general->Open(); }, [general] { general->TakeControls(); },
                      [general] { return CProjectRules::HasName(general->NameEdit()->text().toStdString()); }});
  // Without this connection, typing or clearing the name would not bring the Next button up to
  // date.
  connect(general, &CProject1::NameChanged, &step1, &CProjectStep::RefreshNext);
  CProjectStep step2(frame, owners, QStringLiteral("Users - Step 2 of 4"), false, {[owners] { owners->Open(); }});
  CProjectStep step3(frame, mailboxes, QStringLiteral("E-Mails - Step 3 of 4"), false,
                     {[mailboxes] { mailboxes->Open(); }});
  // The first callback is empty because this page has no lists to fill; only its texts have to be
  // taken over.
  CProjectStep step4(frame, webAd, QStringLiteral("Web Ad - Step 4 of 4"), true,
                     {{}, [webAd] { webAd->TakeControls(); }});
  frame.AddPage(&step1, kStep1);
  frame.AddPage(&step2, kStep2);
  frame.AddPage(&step3, kStep3);
  frame.AddPage(&step4, kStep4);
  frame.SetNameBox(general->NameEdit());
  const int result = frame.DoModal();
  // On Cancel the project was never added to g_pIProjects, so the links and mailboxes made in the
  // steps are dropped together with it.
  if (result != QDialog::Accepted && result != kFinished) return false;

  RunReported("CProjectForm::OnWizard()", [&] {
    LONG n = 0;
    // The count before Add is the new project's item number. With projects 0 to 6 it is 7, and the
    // same number goes into the store call and the new row.
    ThrowIfFailed(g_pIProjects->get_Count(&n));
    IProject& p = *project.Get();
    SetValue(p, &IProject::put_OwnerId, gc_user.GetUserId());
    SetText(p, &IProject::put_Name, general->Name());
    SetValue(p, &IProject::put_Status, general->Status());
    SetValue(p, &IProject::put_Start, general->Start());
    SetText(p, &IProject::put_SiteList, webAd->SiteList());
    SetText(p, &IProject::put_PostText, webAd->PostText());
    // Replaces the logged-in user set above, but only if the access level allowed a choice in the
    // owner box.
    if (owners->OwnerMayChange()) SetValue(p, &IProject::put_OwnerId, owners->OwnerId());
    SetValue(p, &IProject::put_New, 1);
    SetValue(p, &IProject::put_Item, n);
    // The project has to be in the collection before the store call below, which addresses it by
    // its number.
    ThrowIfFailed(g_pIProjects->Add(project.Get()));
    SetValue(p, &IProject::put_ClientId, CProjectRules::kNoClientId);
    SetText(p, &IProject::put_ClientName, general->ClientName());
    // The client made on the first step is stored with the project, or not at all.
    auto store = QueryTo<IProjectClientStore>(g_pIProjects.Get());
    if (!store) ThrowIfFailed(E_NOINTERFACE);
    ThrowIfFailed(store->UpdateItemWithClient(n, general->ChosenClient().Get()));
    // Reached only if the store succeeded, since a failure throws past the flag, the row and the
    // panel.
    g_bProjectsChanged = true;
    AddProjectRow(general->Name(), n);
    SetFields();
  });
  EnableEditLink();
  return true;
}

// Opens the sheet on the selected project and stores it on OK. The pages get their starting values
// before the sheet runs, because they show them when they open.
void CProjectForm::OnProperty() {
  if (!Permitted() || !g_pIProjects) return;
  QListWidgetItem* row = List()->currentItem();
  if (!row || row->data(Qt::UserRole).toInt() < 0) return;
  const LONG item = row->data(Qt::UserRole).toInt();
  RunReported("CProjectForm::OnProperty()", [&] {
    auto project = ProjectAt(item);
    IProject& p = *project.Get();
    CProjectSheet sheet(p, QString::fromStdString(CProjectRules::SheetCaption(TextOf(p, &IProject::get_Name))), this);
    sheet.General().SetValues(TextOf(p, &IProject::get_Name), ValueOf<DATE>(p, &IProject::get_Start),
                              ValueOf<SHORT>(p, &IProject::get_Status), ValueOf<LONG>(p, &IProject::get_ClientId));
    sheet.Owners().SetOwnerId(ValueOf<LONG>(p, &IProject::get_OwnerId));
    sheet.WebAd().SetValues(TextOf(p, &IProject::get_PostText), TextOf(p, &IProject::get_SiteList));
    const int result = sheet.exec();
    if (result != QDialog::Accepted && result != kFinished) {
      // Users linked and mailboxes changed on the sheet go with its Cancel.
      const LONG id = ValueOf<LONG>(p, &IProject::get_Id);
      ComPtr<IDispatch> links;
      ThrowIfFailed(p.get_SecLinks(links.GetAddressOf()));
      ThrowIfFailed(QueryTo<ISecLinks>(links.Get())->Init(id));
      ComPtr<IDispatch> mailboxes;
      ThrowIfFailed(p.get_Emails(mailboxes.GetAddressOf()));
      ThrowIfFailed(QueryTo<IEmails>(mailboxes.Get())->Init(id));
      return;
    }
    CProject1& general = sheet.General();
    SetText(p, &IProject::put_Name, general.Name());
    SetValue(p, &IProject::put_Status, general.Status());
    SetValue(p, &IProject::put_Start, general.Start());
    SetValue(p, &IProject::put_ClientId, CProjectRules::kNoClientId);
    SetText(p, &IProject::put_ClientName, general.ClientName());
    SetText(p, &IProject::put_PostText, sheet.WebAd().PostText());
    SetText(p, &IProject::put_SiteList, sheet.WebAd().SiteList());
    if (sheet.Owners().OwnerMayChange()) SetValue(p, &IProject::put_OwnerId, sheet.Owners().OwnerId());
    // Marks the project as edited before the store call.
    SetValue(p, &IProject::put_Edit, 1);
    auto store = QueryTo<IProjectClientStore>(g_pIProjects.Get());
    if (!store) ThrowIfFailed(E_NOINTERFACE);
    // The result is kept instead of being thrown at once, so that a stale record can be handled
    // first. If Handle returns true the operation ends here, and row is not used again because the
    // refresh may have rebuilt the list. Any other error goes on to RunReported.
    if (const HRESULT saved = store->UpdateItemWithClient(item, general.ChosenClient().Get()); FAILED(saved)) {
      const ComError error(saved);
      if (CStaleRecord::Handle(this, error, [this] { OnRefresh(); })) return;
      throw error;
    }
    g_bProjectsChanged = true;
    row->setText(QString::fromStdString(general.Name()));
    List()->setCurrentItem(row);
    SetFields();
  });
}

// Deletes the selected project after a confirmation. The Del mark is set only after a yes, and
// UpdateItem then carries it out.
void CProjectForm::OnDel() {
  if (!Permitted() || !g_pIProjects) return;
  QListWidgetItem* row = List()->currentItem();
  if (!row) return;
  const LONG item = row->data(Qt::UserRole).toInt();
  RunReported("CProjectForm::OnDel()", [&] {
    auto project = ProjectAt(item);
    if (ConfirmRemove(this, CProjectRules::RemoveQuestion(TextOf(*project.Get(), &IProject::get_Name))) != IDYES)
      return;
    SetValue(*project.Get(), &IProject::put_Del, 1);
    ThrowIfFailed(g_pIProjects->UpdateItem(item));
    g_bProjectsChanged = true;
    // takeItem removes the row from the list and passes its ownership to the caller, so it has to
    // be deleted here. SetFields then shows whichever row is current now, or clears the panel if
    // none is left.
    delete List()->takeItem(List()->row(row));
    SetFields();
  });
  // Runs after a refusal or a failure too, so the edit link always matches the list as it now
  // stands.
  EnableEditLink();
}
