#include "manager/users/UsersForm.h"

#include <QListWidget>
#include <QMessageBox>

#include "com/CollectionItem.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StaleRecord.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/RecordPageCommands.h"
#include "manager/shell/CommandIds.h"
#include "manager/shell/LoginInfo.h"
#include "manager/users/MasterUserDlg.h"
#include "manager/users/User1Prop.h"
#include "manager/users/User2Prop.h"
#include "manager/users/UserAccountRules.h"
#include "manager/users/UserGeneralPage.h"
#include "manager/users/UserInfoPanel.h"
#include "manager/users/UserMailPage.h"
#include "manager/users/UserRecord.h"
#include "manager/users/UserSheet.h"
#include "ui/LinkButton.h"
#include "ui/PlainText.h"

namespace {

// Every access level: the list shows all users, by name and level only.
constexpr ULONG kAllLevels = 7;
constexpr int kPanelHeight = 130;

const char* const kLevelImages[] = {":/icons/badge-check.svg", ":/icons/briefcase.svg", ":/icons/id-card.svg"};

QIcon LevelIcon(SHORT level) { return QIcon(kLevelImages[CUserAccountRules::LevelImage(level)]); }

void Warn(QWidget* owner, const std::string& text) {
  ShowPlainBox(owner, QMessageBox::Warning, QString::fromStdString(LoadResString(str::kAppTitle)),
               QString::fromStdString(text));
}

// A refusal of the database's guards in its own words; any other failure as the COM error it is.
void ReportSaveError(QWidget* owner, const ComError& error) {
  if (auto refusal = CUserAccountRules::GuardRefusal(error.Description()))
    Warn(owner, *refusal);
  else
    ReportComError(error);
}

}  // namespace

CUsersForm::CUsersForm(QWidget* parent) : CPageView(parent) {
  setObjectName("UsersForm");
  BuildControls();
}

void CUsersForm::BuildControls() {
  newLink_ = new CLinkButton("Create a new user ...");
  newLink_->setObjectName("newUserLink");
  newLink_->Setup();
  editLink_ = new CLinkButton("Edit a user ...");
  editLink_->setObjectName("editUserLink");
  editLink_->Setup();
  connect(newLink_, &QPushButton::clicked, this, &CUsersForm::RunSheet);
  connect(editLink_, &QPushButton::clicked, this, &CUsersForm::OnProperty);

  list_ = new QListWidget;
  list_->setObjectName("userList");
  ApplyIconListLook(*list_, QSize(140, 72));
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnProperty(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { SetFields(); });
  connect(list_, &QWidget::customContextMenuRequested, this, &CUsersForm::ShowContextMenu);
  WatchList(*list_);

  panel_ = new CUserInfoPanel;
  panel_->setObjectName("userPanel");
  panel_->setFixedHeight(kPanelHeight);

  menu_ = CRecordPageCommands::MakeMenu(
      this, [this](int command) { OnCommand(command); }, CRecordPageCommands::kPropertiesText);

  LayOutIconListPage(*this, {newLink_, "Click link above to create a user with Hirobe", editLink_,
                             "Edit an existing user", "List of users :", list_, panel_});
}

CommandState CUsersForm::StateOf(int command) const {
  const bool may = gc_user.GetAccessLevel() == CUserAccountRules::kAdministrator && g_pIUsers;
  // Nobody removes the account they are logged on with.
  if (command == cmd::kRemove) return CommandState::Runs(may && HasSelection(*list_) && !OwnAccountSelected());
  return CRecordPageCommands::State(command, may, may && HasSelection(*list_));
}

bool CUsersForm::OwnAccountSelected() const {
  const std::optional<LONG> index = SelectedIndex();
  if (!index || !g_pIUsers) return false;
  try {
    return CUserRecord::Id(*ItemOf<IUser>(*g_pIUsers.Get(), *index).Get()) == gc_user.GetUserId();
  } catch (...) {
    return false;
  }
}

bool CUsersForm::OnCommand(int command) {
  return CRecordPageCommands::Route(
      command, {[this] { RunSheet(); }, [this] { OnProperty(); }, [this] { OnDel(); }, [this] { OnRefresh(); }});
}

bool CUsersForm::IsAllowed() {
  if (gc_user.GetAccessLevel() == CUserAccountRules::kAdministrator) return true;
  Warn(this, CUserAccountRules::kAdministratorsOnlyText);
  return false;
}

void CUsersForm::OnRefresh() {
  try {
    list_->clear();
    // The page is barred for the other levels; a refresh shows them nothing.
    if (!g_pIUsers || gc_user.GetAccessLevel() != CUserAccountRules::kAdministrator) return;
    ThrowIfFailed(g_pIUsers->SelectSomeUsers(kAllLevels));
    LONG count = 0;
    ThrowIfFailed(g_pIUsers->get_Count(&count));
    for (LONG i = 0; i < count; ++i) AddRow(*ItemOf<IUser>(*g_pIUsers.Get(), i).Get());
    if (list_->count() > 0) list_->setCurrentRow(0);
    SetFields();
    UpdateEditLink();
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CUsers::OnRefresh()");
  }
}

QListWidgetItem* CUsersForm::AddRow(IUser& user) {
  auto* row = new QListWidgetItem(list_);
  ShowRow(*row, user);
  LONG item = 0;
  ThrowIfFailed(user.get_Item(&item));
  row->setData(Qt::UserRole, int{item});
  return row;
}

void CUsersForm::ShowRow(QListWidgetItem& row, IUser& user) {
  row.setText(QString::fromStdString(CUserRecord::FullName(user)));
  row.setIcon(LevelIcon(CUserRecord::Level(user)));
}

std::optional<LONG> CUsersForm::SelectedIndex() const {
  QListWidgetItem* row = list_->currentItem();
  if (!row || !row->isSelected()) return std::nullopt;
  const int index = row->data(Qt::UserRole).toInt();
  if (index < 0) return std::nullopt;
  return LONG{index};
}

void CUsersForm::UpdateEditLink() { editLink_->setEnabled(list_->count() > 0); }

void CUsersForm::SetFields() {
  try {
    const std::optional<LONG> index = SelectedIndex();
    if (!index || !g_pIUsers) {
      panel_->SetFields("", "", "", 0, -1);
      return;
    }
    const UserAccountValues shown = CUserRecord::AccountOf(*ItemOf<IUser>(*g_pIUsers.Get(), *index).Get());
    panel_->SetFields(shown.firstName, shown.lastName, shown.login, shown.active ? 1 : 0, shown.accessLevel);
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CUsers::SetFields()");
  }
}

void CUsersForm::RunSheet() {
  if (!g_pIUsers || !IsAllowed()) return;
  try {
    CUserGeneralPage general;
    CUserMailPage mail;
    CMasterUserDlg wizard(this);
    wizard.AddPage(&general, CUserGeneralPage::kPageId);
    wizard.AddPage(&mail, CUserMailPage::kPageId);
    const int result = wizard.DoModal();
    UpdateEditLink();
    if (result != IDOK && result != CWizardDialog::kIdFinish) return;

    ComPtr<IUser> user;
    ThrowIfFailed(CreateInstance(CLSID_UserObj, &user));
    CUserRecord::PutAccount(*user.Get(), general.values, true);
    CUserRecord::PutMail(*user.Get(), mail.values);
    ThrowIfFailed(user->put_New(1));
    LONG index = 0;
    ThrowIfFailed(g_pIUsers->get_Count(&index));
    ThrowIfFailed(g_pIUsers->Add(user.Get()));
    ThrowIfFailed(g_pIUsers->UpdateItem(index));
    QListWidgetItem* row = AddRow(*user.Get());
    row->setData(Qt::UserRole, int{index});
    list_->setCurrentItem(row);
    SetFields();
    UpdateEditLink();
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CUsers::RunSheet()");
  }
}

void CUsersForm::OnProperty() {
  const std::optional<LONG> index = SelectedIndex();
  if (!index || !g_pIUsers || !IsAllowed()) return;
  try {
    ComPtr<IUser> listed = ItemOf<IUser>(*g_pIUsers.Get(), *index);
    // The full record, mail account included, is read for the sheet alone.
    ComPtr<IUsers> own;
    ThrowIfFailed(CreateInstance(CLSID_UsersObj, &own));
    ThrowIfFailed(own->SelectCurrent(CUserRecord::Id(*listed.Get())));
    LONG found = 0;
    ThrowIfFailed(own->get_Count(&found));
    if (found < 1) {
      OnRefresh();
      return;
    }
    ComPtr<IUser> user = ItemOf<IUser>(*own.Get(), 0);
    const UserAccountValues account = CUserRecord::AccountOf(*user.Get());
    unsigned activeAdministrators = 0, administrators = 0;
    ThrowIfFailed(g_pIUsers->GetAdmins(&activeAdministrators, &administrators));

    CUserSheet sheet(this);
    sheet.setWindowTitle(QString::fromStdString(CUserAccountRules::SheetCaption(account.firstName, account.lastName)));
    sheet.AccountPage()->SetValues(
        account, account.accessLevel == CUserAccountRules::kAdministrator,
        CUserAccountRules::LocksFor(account.accessLevel, account.active, administrators, activeAdministrators));
    sheet.MailPage()->SetValues(CUserRecord::MailOf(*user.Get()), account.login == gc_user.GetLogin());
    if (sheet.exec() != QDialog::Accepted) return;

    CUserRecord::PutAccount(*user.Get(), sheet.AccountPage()->Values(), false);
    CUserRecord::PutMail(*user.Get(), sheet.MailPage()->Values());
    SaveEdited(*listed.Get(), *own.Get(), *user.Get());
  } catch (const ComError& error) {
    if (CStaleRecord::Handle(this, error, [this] { OnRefresh(); })) return;
    ReportSaveError(this, error);
    OnRefresh();
  } catch (...) {
    ReportUnexpectedError("CUsers::OnProperty()");
  }
}

void CUsersForm::SaveEdited(IUser& listed, IUsers& own, IUser& user) {
  ThrowIfFailed(user.put_Edit(1));
  ThrowIfFailed(own.UpdateItem(0));
  // The list's own record follows, for the panel and the administrator count.
  CUserRecord::PutAccount(listed, CUserRecord::AccountOf(user), false);
  if (QListWidgetItem* row = list_->currentItem()) {
    ShowRow(*row, user);
    list_->setCurrentItem(row);
  }
  SetFields();
  if (CUserRecord::Id(user) != gc_user.GetUserId()) return;
  const UserAccountValues account = CUserRecord::AccountOf(user);
  const UserMailValues mail = CUserRecord::MailOf(user);
  Bstr smtpPassword;
  ThrowIfFailed(user.get_SMTPPwd(&smtpPassword));
  gc_user.SetEmailAddress(mail.emailAddress);
  gc_user.SetSmtpLogin(mail.smtpLogin);
  gc_user.SetSmtpPwd(smtpPassword.str());
  gc_user.SetSmtpServer(mail.smtpServer);
  gc_user.SetSmtpPort(static_cast<SHORT>(mail.smtpPort));
  gc_user.SetSsl(mail.ssl ? 1 : 0);
  gc_user.SetFirstName(account.firstName);
  gc_user.SetMiddleName(account.middleName);
  gc_user.SetLastName(account.lastName);
}

void CUsersForm::OnDel() {
  const std::optional<LONG> index = SelectedIndex();
  if (!index || !g_pIUsers || !IsAllowed()) return;
  ComPtr<IUser> user;
  try {
    user = ItemOf<IUser>(*g_pIUsers.Get(), *index);
    unsigned activeAdministrators = 0, administrators = 0;
    ThrowIfFailed(g_pIUsers->GetAdmins(&activeAdministrators, &administrators));
    if (auto refusal = CUserAccountRules::DeleteRefusal(CUserRecord::Id(*user.Get()), gc_user.GetUserId(),
                                                        CUserRecord::Level(*user.Get()),
                                                        CUserRecord::IsActive(*user.Get()), activeAdministrators)) {
      Warn(this, *refusal);
      return;
    }
    if (ConfirmRemove(this, CUserAccountRules::DeleteQuestion(CUserRecord::FullName(*user.Get()))) != IDYES) return;
    ThrowIfFailed(g_pIUsers->SetActingUser(gc_user.GetUserId()));
    ThrowIfFailed(user->put_Del(1));
    if (const HRESULT saved = g_pIUsers->UpdateItem(*index); FAILED(saved)) {
      const ComError error(saved);
      user->put_Del(0);
      throw error;
    }
    const int row = list_->currentRow();
    delete list_->takeItem(row);
    if (list_->count() > 0) list_->setCurrentRow(std::min(row, list_->count() - 1));
    SetFields();
    UpdateEditLink();
  } catch (const ComError& error) {
    ReportSaveError(this, error);
  } catch (...) {
    ReportUnexpectedError("CUsers::OnDel()");
  }
}

void CUsersForm::ShowContextMenu(const QPoint& position) { CRecordPageCommands::Popup(*menu_, *list_, position); }
