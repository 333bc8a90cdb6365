/*
 * Shows and changes the owner and status of the candidate selected in the result list.
 * FillRecruter and SelectStatus load the two combo boxes, and the panel's buttons lead to
 * OnSetStatus or OnTakeCandidate. Both put the new values into the candidate and call Store, which
 * writes it through the result collection; on success they update the list row through the
 * selection interface. When the write is not accepted, Store loads the page and the row again from
 * the candidate and tells the user.
 */
#include "manager/results/PageStatus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/CbCandStatus.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/StringIds.h"
#include "manager/results/OwnerChoice.h"
#include "manager/results/ResultSelection.h"
#include "manager/results/StatusActionsPanel.h"
#include "manager/search/SectionHeader.h"

namespace {

constexpr int kPanelHeight = 60;
constexpr int kFieldRightMargin = 50;

QGridLayout* FieldGrid() {
  auto* grid = new QGridLayout;
  grid->setContentsMargins(10, 4, kFieldRightMargin, 4);
  grid->setColumnStretch(1, 1);
  return grid;
}

QString Qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CPageStatus::CPageStatus(CResultSelection& selection, QWidget* parent) : QWidget(parent), selection_(selection) {
  setObjectName("PageStatus");
  // Must come before BuildControls, which creates the button panel only when this object exists. A
  // failure is logged and the page still opens, without the buttons.
  if (FAILED(CreateInstance(CLSID_SecLinksObj, &links_)) && g_pLogFile)
    g_pLogFile->WriteError(
        "FAILED Error m_pISecLinks.CreateInstance(__uuidof(SecLinksObj)) in CPageStatus::CPageStatus() ");
  BuildControls();
  // A Recruiter cannot pick an owner; he can only take or free.
  owner_->setEnabled(gc_user.GetAccessLevel() <= CLoginInfo::kManager);
}

// The balloon is shown against this page, so it is taken down before the page goes.
CPageStatus::~CPageStatus() { balloon_.Hide(); }

void CPageStatus::BuildControls() {
  manager_ = new QLineEdit;
  manager_->setObjectName("manager");
  manager_->setEnabled(false);
  owner_ = new QComboBox;
  owner_->setObjectName("recruiter");
  status_ = new CCbCandStatus;
  status_->setObjectName("status");

  auto* ownership = FieldGrid();
  ownership->addWidget(new QLabel("Manager:"), 0, 0);
  ownership->addWidget(manager_, 0, 1);
  ownership->addWidget(new QLabel("Recruiter:"), 1, 0);
  ownership->addWidget(owner_, 1, 1);
  auto* statusGrid = FieldGrid();
  statusGrid->addWidget(new QLabel("Set status:"), 0, 0);
  statusGrid->addWidget(status_, 0, 1);

  // The widgets above were made without a parent; they become children of the page when their
  // grids are added to this layout.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 5, 0, 0);
  auto addHeader = [&](const char* name, const char* caption) {
    QLabel* header = NewSectionHeader(caption);
    header->setObjectName(name);
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(5, 0, 20, 0);
    strip->addWidget(header);
    layout->addLayout(strip);
  };
  addHeader("ownershipHeader", "   Ownership");
  layout->addLayout(ownership);
  addHeader("statusHeader", "   Status");
  layout->addLayout(statusGrid);
  layout->addStretch();
  if (links_) {
    panel_ = new CStatusActionsPanel;
    panel_->setFixedHeight(kPanelHeight);
    connect(panel_, &CActionsPanel::Message, this, &CPageStatus::OnPanelMessage);
    layout->addWidget(panel_);
  }
}

void CPageStatus::OnPanelMessage(int message) {
  if (message == CStatusActionsPanel::kSaveStatus) OnSetStatus();
  if (message == CStatusActionsPanel::kTakeCandidate) OnTakeCandidate();
}

// Null when the panel was not built, so callers test the result before using it.
QPushButton* CPageStatus::TakeButton() const {
  return panel_ ? panel_->Button(CStatusActionsPanel::kTakeCandidate) : nullptr;
}
QPushButton* CPageStatus::SaveButton() const {
  return panel_ ? panel_->Button(CStatusActionsPanel::kSaveStatus) : nullptr;
}

// Loads the list unconditionally, so a direct call refreshes it, while EnsureStatusList loads it
// only the first time.
void CPageStatus::FillStatus() {
  statusListFilled_ = true;
  status_->Init();
}

void CPageStatus::EnsureStatusList() {
  if (!statusListFilled_) FillStatus();
}

void CPageStatus::showEvent(QShowEvent* event) {
  EnsureStatusList();
  QWidget::showEvent(event);
}

void CPageStatus::SetManagerText(const QString& manager) { manager_->setText(manager); }

void CPageStatus::SelectStatus(LONG status) {
  // A status may be selected before the page was ever shown, when showEvent has not yet filled the
  // list.
  EnsureStatusList();
  status_->SelectId(status);
}

// Row 0 is the free candidate with id 0, and the project's users follow from row 1. The
// projectUsers vector leaves out the free row, so its index is one less than the combo row: with
// users 7 and 9, user 9 is projectUsers[1] but row 2.
void CPageStatus::FillRecruter(LONG projectId, LONG recruiterId) {
  std::vector<LONG> projectUsers;
  owner_->clear();
  owner_->insertItem(0, Qs(LoadResString(str::kFreeCandidate)), QVariant::fromValue<qlonglong>(0));
  RunReported("CPageStatus::FillRecruter()", [&] {
    // Without the links object the list keeps just the free row.
    if (!links_) ThrowIfFailed(E_POINTER);
    ThrowIfFailed(links_->InitSpec(projectId));
    LONG count = 0;
    ThrowIfFailed(links_->get_Count(&count));
    for (LONG i = 0; i < count; ++i) {
      ComPtr<ISecLink> link = ItemOf<ISecLink>(*links_.Get(), i);
      LONG userId = 0;
      Bstr name, lastName;
      ThrowIfFailed(link->get_UserId(&userId));
      ThrowIfFailed(link->get_Name(&name));
      ThrowIfFailed(link->get_LastName(&lastName));
      owner_->insertItem(static_cast<int>(i) + 1, Qs(name.str() + " " + lastName.str()),
                         QVariant::fromValue<qlonglong>(userId));
      projectUsers.push_back(userId);
    }
  });
  const OwnerChoice::Loaded loaded = OwnerChoice::Load(projectUsers, recruiterId, gc_user.GetUserId());
  owner_->setCurrentIndex(loaded.selection);
  // Both settings are optional; when one is absent, the buttons or the caption stay as they were.
  if (loaded.buttonsEnabled) SetButtonsEnabled(*loaded.buttonsEnabled);
  if (loaded.takeCaption) SetTakeCaption(*loaded.takeCaption);
}

// Row 0 of the owner list is the free candidate. Only the controls change; the candidate is not
// touched.
void CPageStatus::Reset() {
  manager_->clear();
  if (owner_->count() > 0) owner_->setCurrentIndex(0);
  if (status_->count() > 0) status_->setCurrentIndex(0);
}

void CPageStatus::OnSetStatus() {
  RunReported("CPageStatus::OnSetStatus()", [&] {
    ComPtr<ICandidate> candidate = selection_.SelectedCandidate();
    if (!candidate) return;
    // Id and text are read together, before anything is stored, so that the row later shows
    // exactly what was written.
    const LONG statusId = status_->GetSelectedId();
    const QString statusText = status_->currentText();
    const LONG ownerId = SelectedOwner();
    const QString ownerText = owner_->currentText();
    // Saving needs the logged-on user to be the owner picked in the list; another user's row is
    // refused before the candidate is changed.
    if (ownerId != gc_user.GetUserId()) {
      ShowAttention(LoadResString(str::kMustBeOwner));
      return;
    }
    ThrowIfFailed(candidate->put_Status(static_cast<SHORT>(statusId)));
    ThrowIfFailed(candidate->put_Recruter(ownerId));
    // On refusal Store has already brought the page and the row up to date, so writing the texts
    // below would overwrite them.
    if (!Store(*candidate.Get())) return;
    selection_.SetSelectedRowText(6, statusText);
    selection_.SetSelectedRowText(7, ownerText);
  });
}

void CPageStatus::OnTakeCandidate() {
  RunReported("CPageStatus::OnTakeCandidate()", [&] {
    ComPtr<ICandidate> candidate = selection_.SelectedCandidate();
    if (!candidate) return;
    // Kept so that a refused take can put the list back where it was.
    const int before = owner_->currentIndex();
    const OwnerChoice::Take take = OwnerChoice::Choose(OwnerIds(), SelectedOwner(), gc_user.GetUserId());
    // The choice is made on ids, then applied to the list, and the new owner's id and text are
    // read back from the selected row. SelectedOwner therefore gives the old owner above this line
    // and the new one below it.
    owner_->setCurrentIndex(take.selection);
    const LONG newOwner = SelectedOwner();
    const QString newOwnerText = owner_->currentText();
    if (!take.userFound) {
      const std::string refusal = NoRightsText(*candidate.Get());
      if (!refusal.empty()) {
        owner_->setCurrentIndex(before);
        ShowAttention(refusal);
        return;
      }
      // No project found: the candidate is set free, when the database lets him.
    }
    ThrowIfFailed(candidate->put_Recruter(newOwner));
    if (!Store(*candidate.Get())) return;
    selection_.SetSelectedRowText(7, newOwnerText);
    // The caption follows the row now selected, so it changes only after a successful write.
    SetTakeCaption(OwnerChoice::CaptionFor(owner_->currentIndex()));
  });
}

// Gives the refusal text with the name of the candidate's project filled in, or an empty string
// when no project is found, which the caller takes as leave to go on. Failures are thrown and
// reach the caller's RunReported.
std::string CPageStatus::NoRightsText(ICandidate& candidate) {
  ComPtr<IProjects> projects;
  ThrowIfFailed(CreateInstance(CLSID_ProjectsObj, &projects));
  LONG projectId = 0;
  ThrowIfFailed(candidate.get_ProjectID(&projectId));
  ThrowIfFailed(projects->InitId(projectId));
  LONG count = 0;
  ThrowIfFailed(projects->get_Count(&count));
  if (count < 1) return {};
  Bstr name;
  ThrowIfFailed(ItemOf<IProject>(*projects.Get(), 0)->get_Name(&name));
  std::string text = LoadResString(str::kNoRightsToTake);
  text.replace(text.find("%s"), 2, name.str());
  return text;
}

// Expects the new values to be in the candidate already; only its item number and the user's id
// are passed to the collection. True means the write was accepted.
bool CPageStatus::Store(ICandidate& candidate) {
  LONG item = 0;
  ThrowIfFailed(candidate.get_Item(&item));
  ComPtr<ICandidates> candidates = selection_.ResultCollection();
  if (!candidates) ThrowIfFailed(E_POINTER);
  // Failures throw, but a success code other than S_OK, such as S_FALSE, also counts as not
  // written.
  if (ThrowIfFailed(candidates->UpdateStatus(item, gc_user.GetUserId())) == S_OK) return true;
  // Somebody else changed the candidate first, or the user may not change it.
  ShowStored(candidate);
  ShowAttention(LoadResString(str::kMustBeOwner));
  return false;
}

void CPageStatus::ShowStored(ICandidate& candidate) {
  LONG projectId = 0, recruiter = 0;
  SHORT status = 0;
  ThrowIfFailed(candidate.get_ProjectID(&projectId));
  ThrowIfFailed(candidate.get_Recruter(&recruiter));
  ThrowIfFailed(candidate.get_Status(&status));
  // Both lists are set first, because the row texts below are copied from their current entries.
  SelectStatus(status);
  FillRecruter(projectId, recruiter);
  selection_.SetSelectedRowText(6, status_->currentText());
  selection_.SetSelectedRowText(7, owner_->currentText());
}

LONG CPageStatus::SelectedOwner() const {
  // No selection counts as id 0, the same as the free candidate's row.
  return owner_->currentIndex() < 0 ? 0 : static_cast<LONG>(owner_->currentData().toLongLong());
}

// Ids in row order with the free row's 0 first, so a position in this vector is also a combo row,
// unlike in FillRecruter's projectUsers.
std::vector<LONG> CPageStatus::OwnerIds() const {
  std::vector<LONG> ids;
  for (int i = 0; i < owner_->count(); ++i) ids.push_back(static_cast<LONG>(owner_->itemData(i).toLongLong()));
  return ids;
}

void CPageStatus::SetTakeCaption(int stringId) {
  // A button exists only when the panel does, so panel_ needs no test of its own inside.
  if (QPushButton* take = TakeButton()) {
    take->setText(Qs(LoadResString(stringId)));
    take->setToolTip(take->text());
    // The longer caption gets its room now, not at the next layout pass.
    panel_->layout()->activate();
  }
}

void CPageStatus::SetButtonsEnabled(bool enabled) {
  if (QPushButton* take = TakeButton()) take->setEnabled(enabled);
  if (QPushButton* save = SaveButton()) save->setEnabled(enabled);
}

void CPageStatus::ShowAttention(const std::string& text) {
  // One balloon serves all notices of the page, so the previous one is taken down first.
  balloon_.Hide();
  balloon_.Show(this, LoadResString(str::kAttention), text);
}

void CPageStatus::keyPressEvent(QKeyEvent* event) {
  // Enter never closes or activates anything on this page.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QWidget::keyPressEvent(event);
}
