/*
 * Builds the page that sets a project's owner and moves recruiters between an available and an
 * assigned list. Open creates the user collection, sets up the lists, fills the owner box and then
 * sorts the recruiters by whether the project has a link to them. Each list row carries a position
 * as its item data: available rows point into users_, assigned rows into the project's link
 * collection. Adding and removing therefore append entries and mark old ones instead of taking any
 * out, so the positions held by other rows stay valid. The project object itself receives the link
 * changes at once, while the chosen owner stays in ownerId_ for the caller to read.
 */
#include "manager/projects/Project2.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/projects/PageOperation.h"
#include "manager/projects/ProjectRules.h"
#include "manager/projects/RecordValues.h"

namespace {

// Selectors for SelectSomeUsers: the first fills the two recruiter lists, the second the owner
// box.
constexpr ULONG kRecruiters = 4;
constexpr ULONG kAdministratorsAndManagers = 3;

void SetUpList(CRecordListCtrl& list) {
  list.setSelectionBehavior(QAbstractItemView::SelectRows);
  list.setSelectionMode(QAbstractItemView::SingleSelection);
  list.InsertColumn(0, "Name", Qt::AlignLeft, 140);
  // Wide enough for "Disabled" and "Stopped" in this font.
  list.InsertColumn(1, "Status", Qt::AlignLeft, 75);
  LoadListColors(list);
}

// itemData is a position whose meaning depends on the list: in users_ for an available row, in the
// project's links for an assigned one. Passing the wrong kind would make OnAdd or OnRemove act on
// another person.
void AddUserRow(CRecordListCtrl& list, const std::string& first, const std::string& last, const std::string& status,
                LONG itemData) {
  RowText2 row;
  row.texts = {CProjectRules::RecruiterText(first, last), status};
  row.itemData = static_cast<DWORD>(itemData);
  list.AddRow(row);
}

// The selected row's item data when it is a position (0 or more).
std::optional<LONG> SelectedPosition(const CRecordListCtrl& list) {
  if (list.GetSelectionMark() < 0) return std::nullopt;
  // Item data is kept unsigned, so a stored -1 is 4294967295 there; the cast back to LONG makes it
  // -1 again and the check below turns it away.
  const auto data = static_cast<LONG>(list.GetSelectedData());
  if (data < 0) return std::nullopt;
  return data;
}

}  // namespace

// Only the controls are built here. The lists stay empty until Open, which leaves the caller room
// to call SetOwnerId first.
CProject2::CProject2(IProject& project, QWidget* parent)
    : QWidget(parent),
      project_(&project),
      owners_(new QComboBox(this)),
      available_(new CRecordListCtrl(this)),
      assigned_(new CRecordListCtrl(this)),
      add_(new QPushButton(this)),
      remove_(new QPushButton(this)) {
  setObjectName(QStringLiteral("Project2"));
  BuildControls();
}

void CProject2::BuildControls() {
  auto* title = new QLabel(
      QStringLiteral("Owner the project (Manager or Admin) and recruiters who can work with this project"), this);
  title->setObjectName(QStringLiteral("title"));
  title->setWordWrap(true);
  SetTitleLabel(*title, title->text().toStdString());
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  owners_->setObjectName(QStringLiteral("owner"));
  owners_->setEnabled(false);
  available_->setObjectName(QStringLiteral("available"));
  assigned_->setObjectName(QStringLiteral("assigned"));
  add_->setObjectName(QStringLiteral("add"));
  remove_->setObjectName(QStringLiteral("remove"));
  SetButtonImage(*add_, QStringLiteral(":/icons/chevron-right.svg"), 0, 0, "Add", false, 16);
  SetButtonImage(*remove_, QStringLiteral(":/icons/chevron-left.svg"), 0, 0, "Remove", false, 16);

  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(add_);
  buttons->addWidget(remove_);
  buttons->addStretch();
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Project Owner:"), this), 0, 0);
  grid->addWidget(owners_, 0, 1, 1, 2);
  grid->addWidget(new QLabel(tr("Available recruiters:"), this), 1, 0);
  grid->addWidget(new QLabel(tr("Assigned for this project:"), this), 1, 2);
  grid->addWidget(available_, 2, 0);
  grid->addLayout(buttons, 2, 1);
  grid->addWidget(assigned_, 2, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(rule);
  layout->addLayout(grid, 1);

  connect(add_, &QPushButton::clicked, this, &CProject2::OnAdd);
  connect(remove_, &QPushButton::clicked, this, &CProject2::OnRemove);
  connect(available_, &QAbstractItemView::doubleClicked, this, &CProject2::OnAdd);
  connect(assigned_, &QAbstractItemView::doubleClicked, this, &CProject2::OnRemove);
  // Index -1 means that no entry is chosen; the owner id then keeps its last value instead of
  // being overwritten.
  connect(owners_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) ownerId_ = owners_->itemData(index).toInt();
  });
}

// Without a user collection nothing is filled, and users_ stays null, which OnAdd and OnRemove
// check before they use it. The columns must exist before FillUsers adds rows.
void CProject2::Open() {
  if (FAILED(CreateInstance(CLSID_UsersObj, &users_))) {
    LogCreateFailure("m_pIUsers.CreateInstance(__uuidof(UsersObj))", "Project2", __LINE__);
    return;
  }
  SetUpList(*available_);
  SetUpList(*assigned_);
  InitOwner();
  FillUsers();
}

// Fills the owner box and selects the entry whose id equals ownerId_. The box is enabled only for
// access levels that may change the owner; OwnerMayChange tells the caller whether to store the
// choice.
void CProject2::InitOwner() {
  ownerMayChange_ = CProjectRules::MayChangeOwner(gc_user.GetAccessLevel());
  owners_->setEnabled(ownerMayChange_);
  // A collection of its own, because users_ has to go on holding the recruiters that the available
  // rows point into.
  ComPtr<IUsers> owners;
  if (FAILED(CreateInstance(CLSID_UsersObj, &owners))) {
    LogCreateFailure("CreateInstance(__uuidof(UsersObj))", "Project2", __LINE__);
    return;
  }
  const LONG startOwner = ownerId_;
  int chosen = -1;
  // Adding the first entry to an empty combo box makes it current and would signal that change.
  // Unblocked, the handler from BuildControls would replace ownerId_ with the first user's id.
  QSignalBlocker quiet(owners_);
  owners_->clear();
  RunReported("CProject2::InitOwner()", [&] {
    ThrowIfFailed(owners->SelectSomeUsers(kAdministratorsAndManagers));
    LONG count = 0;
    ThrowIfFailed(owners->get_Count(&count));
    for (LONG i = 0; i < count; ++i) {
      auto user = ItemOf<IUser>(*owners.Get(), i);
      const LONG id = ValueOf<LONG>(*user.Get(), &IUser::get_Id);
      owners_->addItem(QString::fromStdString(CProjectRules::OwnerEntryText(
                           TextOf(*user.Get(), &IUser::get_Login), ValueOf<SHORT>(*user.Get(), &IUser::get_AccessLevel),
                           TextOf(*user.Get(), &IUser::get_Name), TextOf(*user.Get(), &IUser::get_LastName))),
                       static_cast<int>(id));
      // The box was cleared and gets one entry per user, so the loop index is also the entry's
      // index.
      if (id == startOwner) chosen = static_cast<int>(i);
    }
  });
  // If the owner is not among the listed users, chosen is still -1: the box shows no selection and
  // ownerId_ keeps the id it was given.
  owners_->setCurrentIndex(chosen);
}

// Gets the link collection from the project on each call and throws if it is unavailable, so
// callers can use the result without a null check but must run inside RunReported.
ComPtr<ISecLinks> CProject2::Links() const {
  ComPtr<IDispatch> links;
  ThrowIfFailed(project_->get_SecLinks(links.GetAddressOf()));
  ComPtr<ISecLinks> typed = QueryTo<ISecLinks>(links.Get());
  if (!typed) ThrowIfFailed(E_NOINTERFACE);
  return typed;
}

// Splits the recruiters by asking the project's links for each user id. A user found at link 2
// gets an assigned row with item data 2; one not found gets an available row with the user's own
// item number.
void CProject2::FillUsers() {
  RunReported("CProject2::OnInitDialog()", [&] {
    auto links = Links();
    ThrowIfFailed(users_->SelectSomeUsers(kRecruiters));
    LONG count = 0;
    ThrowIfFailed(users_->get_Count(&count));
    for (LONG i = 0; i < count; ++i) {
      auto user = ItemOf<IUser>(*users_.Get(), i);
      const std::string status =
          CProjectRules::RecruiterStatus(ValueOf<LONG>(*user.Get(), &IUser::get_Active) != 0, false);
      LONG linkItem = -1;
      SHORT found = 0;
      ThrowIfFailed(links->Found(ValueOf<LONG>(*user.Get(), &IUser::get_Id), &linkItem, &found));
      const std::string first = TextOf(*user.Get(), &IUser::get_Name);
      const std::string last = TextOf(*user.Get(), &IUser::get_LastName);
      if (found == 1) {
        // A stored link does not carry the user's flag: it takes it from the user.
        SetValue(*ItemOf<ISecLink>(*links.Get(), linkItem).Get(), &ISecLink::put_Active,
                 ValueOf<LONG>(*user.Get(), &IUser::get_Active));
        AddUserRow(*assigned_, first, last, status, linkItem);
      } else {
        AddUserRow(*available_, first, last, status, ValueOf<LONG>(*user.Get(), &IUser::get_Item));
      }
    }
  });
  // Selecting the first row of each list lets Add and Remove work straight away; an empty list is
  // left without a selection.
  if (available_->GetItemCount() > 0) available_->SelectRow(0);
  if (assigned_->GetItemCount() > 0) assigned_->SelectRow(0);
}

// Moves the selected recruiter to the project: a new link is filled from the user, added to the
// project's links and shown as an assigned row.
void CProject2::OnAdd() {
  const auto position = SelectedPosition(*available_);
  if (!position || !users_) return;
  RunReported("CProject2::OnAdd()", [&] {
    auto user = ItemOf<IUser>(*users_.Get(), *position);
    const std::string first = TextOf(*user.Get(), &IUser::get_Name);
    const std::string last = TextOf(*user.Get(), &IUser::get_LastName);
    const LONG active = ValueOf<LONG>(*user.Get(), &IUser::get_Active);
    auto links = Links();
    // The count before Add serves as the new link's number and as its row's item data. With links
    // 0 to 2 present, n is 3, the position of the appended link.
    LONG n = 0;
    ThrowIfFailed(links->get_Count(&n));
    ComPtr<ISecLink> link;
    ThrowIfFailed(CreateInstance(CLSID_SecLinkObj, &link));
    SetValue(*link.Get(), &ISecLink::put_Item, n);
    SetValue(*link.Get(), &ISecLink::put_UserId, ValueOf<LONG>(*user.Get(), &IUser::get_Id));
    SetText(*link.Get(), &ISecLink::put_Name, first);
    SetText(*link.Get(), &ISecLink::put_LastName, last);
    SetText(*link.Get(), &ISecLink::put_Login, TextOf(*user.Get(), &IUser::get_Login));
    SetValue(*link.Get(), &ISecLink::put_Active, active);
    SetValue(*link.Get(), &ISecLink::put_New, 1);
    ThrowIfFailed(links->Add(link.Get()));
    AddUserRow(*assigned_, first, last, CProjectRules::RecruiterStatus(active != 0, true), n);
    // The user is only marked and keeps its place in users_; taking it out would shift the
    // positions that the other available rows carry.
    SetValue(*user.Get(), &IUser::put_Del, 1);
    available_->DeleteSelected();
    if (available_->GetItemCount() > 0) available_->SelectRow(0);
  });
}

// The reverse of OnAdd: a user is rebuilt from the selected link and appended to users_, so the
// recruiter can be added again.
void CProject2::OnRemove() {
  const auto position = SelectedPosition(*assigned_);
  if (!position || !users_) return;
  RunReported("CProject2::OnRemove()", [&] {
    auto link = ItemOf<ISecLink>(*Links().Get(), *position);
    const std::string first = TextOf(*link.Get(), &ISecLink::get_Name);
    const std::string last = TextOf(*link.Get(), &ISecLink::get_LastName);
    const LONG active = ValueOf<LONG>(*link.Get(), &ISecLink::get_Active);
    // The returning user gets a fresh entry at the end even if an earlier, marked one exists. With
    // five entries, 0 to 4, it becomes number 5, and its available row points there.
    LONG n = 0;
    ThrowIfFailed(users_->get_Count(&n));
    ComPtr<IUser> user;
    ThrowIfFailed(CreateInstance(CLSID_UserObj, &user));
    SetValue(*user.Get(), &IUser::put_Item, n);
    SetValue(*user.Get(), &IUser::put_Id, ValueOf<LONG>(*link.Get(), &ISecLink::get_UserId));
    SetText(*user.Get(), &IUser::put_Name, first);
    SetText(*user.Get(), &IUser::put_LastName, last);
    SetText(*user.Get(), &IUser::put_Login, TextOf(*link.Get(), &ISecLink::get_Login));
    SetValue(*user.Get(), &IUser::put_Active, active);
    ThrowIfFailed(users_->Add(user.Get()));
    AddUserRow(*available_, first, last, CProjectRules::RecruiterStatus(active != 0, true), n);
    // As with users in OnAdd, the link is marked and stays where it is, so the remaining assigned
    // rows still find their links.
    SetValue(*link.Get(), &ISecLink::put_Del, 1);
    assigned_->DeleteSelected();
    if (assigned_->GetItemCount() > 0) assigned_->SelectRow(0);
  });
}
