/*
 * Lists the shared users collection for an administrator and creates, edits and deletes users in
 * it. A row stands for an index in g_pIUsers; editing and deleting go from the selected row to
 * that index and on to the record. A change is written into a record, marked as new, edited or
 * deleted, and stored with UpdateItem. Only after that succeeds do the list and the panel follow,
 * and gc_user too when users edit their own record. Failed COM calls travel as exceptions to the
 * command that started the work, which reports them.
 */
#include "manager/users/UsersForm.h"

#include <QListWidget>
#include <QMessageBox>
#include <algorithm>

#include "com/CollectionItem.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordPageCommands.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StaleRecord.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/users/MasterUserDlg.h"
#include "manager/users/User1Prop.h"
#include "manager/users/User2Prop.h"
#include "manager/users/UserAccountRules.h"
#include "manager/users/UserGeneralPage.h"
#include "manager/users/UserInfoPanel.h"
#include "manager/users/UserMailPage.h"
#include "manager/users/UserRecord.h"
#include "manager/users/UserSheet.h"
#include "ui/PlainText.h"

namespace {

// Every access level: the list shows all users, by name and level only.
constexpr ULONG kAllLevels = 7;
constexpr int kPanelHeight = 130;

const char* const kLevelImages[] = {":/icons/badge-check.svg", ":/icons/briefcase.svg", ":/icons/id-card.svg"};

// LevelImage's result indexes the array unchecked, so it has to stay within 0 to 2.
QIcon LevelIcon(SHORT level) { return QIcon(kLevelImages[CUserAccountRules::LevelImage(level)]); }

IconListPageLook Look() {
  return {.newText = "Create a new user ...",
          .newLinkName = "newUserLink",
          .newIcon = nullptr,
          .newNote = "Click link above to create a user with Hirobe",
          .editText = "Edit a user ...",
          .editLinkName = "editUserLink",
          .editIcon = nullptr,
          .editNote = "Edit an existing user",
          .caption = "List of users :",
          .listName = "userList",
          .grid = QSize(140, 72),
          .editMenuText = CRecordPageCommands::kPropertiesText,
          .refreshName = "CUsers::OnRefresh()"};
}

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

CUsersForm::CUsersForm(QWidget* parent) : CIconListPage(Look(), parent), panel_(new CUserInfoPanel) {
  setObjectName("UsersForm");
  panel_->setObjectName("userPanel");
  LayOutColumn(panel_, kPanelHeight);
}

// Answers without a message, for the command states; IsAllowed is the variant that tells the user.
bool CUsersForm::MayChangeRecords() const {
  return gc_user.GetAccessLevel() == CUserAccountRules::kAdministrator && g_pIUsers;
}

CommandState CUsersForm::StateOf(int command) const {
  // Nobody removes the account they are logged on with.
  if (command == cmd::kRemove)
    return CommandState::Runs(MayChangeRecords() && HasSelection(*List()) && !OwnAccountSelected());
  return CIconListPage::StateOf(command);
}

bool CUsersForm::OwnAccountSelected() const {
  const std::optional<LONG> index = SelectedIndex();
  if (!index || !g_pIUsers) return false;
  try {
    return CUserRecord::Id(*ItemOf<IUser>(*g_pIUsers.Get(), *index).Get()) == gc_user.GetUserId();
  } catch (...) {
    // A state query has to answer rather than throw, so a failed read counts as not one's own
    // account. OnDel passes both ids to DeleteRefusal again before it removes anything.
    return false;
  }
}

bool CUsersForm::IsAllowed() {
  if (gc_user.GetAccessLevel() == CUserAccountRules::kAdministrator) return true;
  Warn(this, CUserAccountRules::kAdministratorsOnlyText);
  return false;
}

bool CUsersForm::ShowsRecords() const {
  return g_pIUsers && gc_user.GetAccessLevel() == CUserAccountRules::kAdministrator;
}

// Uses g_pIUsers without a check, so the condition in ShowsRecords must hold. The selection comes
// before the count, because the indexes 0 to count - 1 belong to it.
void CUsersForm::LoadRecords() {
  ThrowIfFailed(g_pIUsers->SelectSomeUsers(kAllLevels));
  LONG count = 0;
  ThrowIfFailed(g_pIUsers->get_Count(&count));
  for (LONG i = 0; i < count; ++i) AddRow(*ItemOf<IUser>(*g_pIUsers.Get(), i).Get());
}

QListWidgetItem* CUsersForm::AddRow(IUser& user) {
  LONG item = 0;
  // The index comes from the record itself, so a caller need not pass one.
  ThrowIfFailed(user.get_Item(&item));
  return AppendRow(LevelIcon(CUserRecord::Level(user)), CUserRecord::FullName(user), item);
}

void CUsersForm::ShowRow(QListWidgetItem& row, IUser& user) {
  row.setText(QString::fromStdString(CUserRecord::FullName(user)));
  row.setIcon(LevelIcon(CUserRecord::Level(user)));
}

void CUsersForm::SetFields() {
  RunReported("CUsers::SetFields()", [&] {
    const std::optional<LONG> index = SelectedIndex();
    if (!index || !g_pIUsers) {
      // Level -1 stands for no user: the panel maps it to 3, and the empty login hides both
      // pictures.
      panel_->SetFields("", "", "", 0, -1);
      return;
    }
    const UserAccountValues shown = CUserRecord::AccountOf(*ItemOf<IUser>(*g_pIUsers.Get(), *index).Get());
    panel_->SetFields(shown.firstName, shown.lastName, shown.login, shown.active ? 1 : 0, shown.accessLevel);
  });
}

void CUsersForm::RunSheet() {
  if (!g_pIUsers || !IsAllowed()) return;
  RunReported("CUsers::RunSheet()", [&] {
    // The pages are locals so that their `values`, copied from the controls when a page is left or
    // destroyed, can still be read after DoModal returns.
    CUserGeneralPage general;
    CUserMailPage mail;
    CMasterUserDlg wizard(this);
    wizard.AddPage(&general, CUserGeneralPage::kPageId);
    wizard.AddPage(&mail, CUserMailPage::kPageId);
    const int result = wizard.DoModal();
    EnableEditLink();
    // Both IDOK and the wizard's own Finish code mean success. Any other result leaves before a
    // record is created.
    if (result != IDOK && result != CWizardDialog::kIdFinish) return;

    ComPtr<IUser> user;
    ThrowIfFailed(CreateInstance(CLSID_UserObj, &user));
    CUserRecord::PutAccount(*user.Get(), general.values, true);
    CUserRecord::PutMail(*user.Get(), mail.values);
    ThrowIfFailed(user->put_New(1));
    LONG index = 0;
    // The count before Add serves as the new record's index: with four users at 0 to 3, the new
    // one is 4. Read after Add, it would point one past the record.
    ThrowIfFailed(g_pIUsers->get_Count(&index));
    ThrowIfFailed(g_pIUsers->Add(user.Get()));
    ThrowIfFailed(g_pIUsers->UpdateItem(index));
    QListWidgetItem* row = AddRow(*user.Get());
    // Makes the row carry the index that UpdateItem was given, whatever Item AddRow read from the
    // new record.
    row->setData(Qt::UserRole, int{index});
    List()->setCurrentItem(row);
    SetFields();
    EnableEditLink();
  });
}

void CUsersForm::OnProperty() {
  const std::optional<LONG> index = SelectedIndex();
  if (!index || !g_pIUsers || !IsAllowed()) return;
  try {
    // Two records of the same user are in play from here: `listed` in the shared collection and
    // `user` in a collection of its own. The sheet's values go into `user` first, so a cancelled
    // sheet changes neither.
    ComPtr<IUser> listed = ItemOf<IUser>(*g_pIUsers.Get(), *index);
    // The full record, mail account included, is read for the sheet alone.
    ComPtr<IUsers> own;
    ThrowIfFailed(CreateInstance(CLSID_UsersObj, &own));
    ThrowIfFailed(own->SelectCurrent(CUserRecord::Id(*listed.Get())));
    LONG found = 0;
    ThrowIfFailed(own->get_Count(&found));
    // An empty result means there is no such user to edit any more, so the list is reloaded and no
    // sheet opens.
    if (found < 1) {
      OnRefresh();
      return;
    }
    ComPtr<IUser> user = ItemOf<IUser>(*own.Get(), 0);
    const UserAccountValues account = CUserRecord::AccountOf(*user.Get());
    unsigned activeAdministrators = 0, administrators = 0;
    // The counts are asked of the shared collection, since `own` was loaded for one id. GetAdmins
    // fills the active count first while LocksFor is passed the total first; both are unsigned, so
    // a swap would still compile.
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
    // CStaleRecord gets the first look at the error and brings its own refresh. An error it
    // declines is reported, and then the list is reloaded here.
    if (CStaleRecord::Handle(this, error, [this] { OnRefresh(); })) return;
    ReportSaveError(this, error);
    OnRefresh();
  } catch (...) {
    ReportUnexpectedError("CUsers::OnProperty()");
  }
}

void CUsersForm::SaveEdited(IUser& listed, IUsers& own, IUser& user) {
  // `user` must be item 0 of `own`, because UpdateItem(0) stores that item. The edit mark has to
  // be set before it, and a failure in either call leaves the list, the panel and gc_user as they
  // were.
  ThrowIfFailed(user.put_Edit(1));
  ThrowIfFailed(own.UpdateItem(0));
  // The list's own record follows, for the panel and the administrator count.
  CUserRecord::PutAccount(listed, CUserRecord::AccountOf(user), false);
  if (QListWidgetItem* row = List()->currentItem()) {
    ShowRow(*row, user);
    List()->setCurrentItem(row);
  }
  SetFields();
  // The rest concerns only the logged-on user's own record: gc_user takes over the new names and
  // mail settings, so the running session uses them too.
  if (CUserRecord::Id(user) != gc_user.GetUserId()) return;
  const UserAccountValues account = CUserRecord::AccountOf(user);
  const UserMailValues mail = CUserRecord::MailOf(user);
  // MailOf leaves the password out, so it is read from the record: the one just typed or, if the
  // box was empty, the one that was loaded.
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
    // The refusal is settled before the question, so nobody confirms a removal that will not be
    // carried out.
    if (auto refusal = CUserAccountRules::DeleteRefusal(CUserRecord::Id(*user.Get()), gc_user.GetUserId(),
                                                        CUserRecord::Level(*user.Get()),
                                                        CUserRecord::IsActive(*user.Get()), activeAdministrators)) {
      Warn(this, *refusal);
      return;
    }
    if (ConfirmRemove(this, CUserAccountRules::DeleteQuestion(CUserRecord::FullName(*user.Get()))) != IDYES) return;
    // The acting user is given to the collection before UpdateItem stores the removal, so that it
    // is already set by then.
    ThrowIfFailed(g_pIUsers->SetActingUser(gc_user.GetUserId()));
    ThrowIfFailed(user->put_Del(1));
    // ThrowIfFailed would leave at once, but the delete mark has to be cleared first: the record
    // is still in the shared collection and would otherwise stay marked.
    if (const HRESULT saved = g_pIUsers->UpdateItem(*index); FAILED(saved)) {
      // Built before put_Del(0), because another COM call can replace the thread's error
      // information, and with it the description that ReportSaveError looks at.
      const ComError error(saved);
      user->put_Del(0);
      throw error;
    }
    QListWidget& list = *List();
    // The row is noted before takeItem shifts the selection. takeItem hands the item over without
    // freeing it, hence the delete.
    const int row = list.currentRow();
    delete list.takeItem(row);
    // The selection stays at the same place, or moves to the new last row: after removing row 4 of
    // 0 to 4, min(4, 3) picks row 3. With an empty list nothing is selected and SetFields clears
    // the panel.
    if (list.count() > 0) list.setCurrentRow(std::min(row, list.count() - 1));
    SetFields();
    EnableEditLink();
  } catch (const ComError& error) {
    // No refresh is needed as in OnProperty, since the row is taken out only after the removal was
    // stored.
    ReportSaveError(this, error);
  } catch (...) {
    ReportUnexpectedError("CUsers::OnDel()");
  }
}
