// The main frame's commands that open a dialog rather than a page: the setup
// sheet, new mail, feedback, statistics and help.
#include <QApplication>
#include <QFileInfo>
#include <QTextEdit>
#include <QTimer>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "flow/NLFlow.h"
#include "manager/controls/AppPaths.h"
#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/ErrorReportDlg.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/PageIds.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/StaleRecord.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/controls/SystemInfo.h"
#include "manager/mail/Mail.h"
#include "manager/reports/CustomReport.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResume.h"
#include "manager/search/DlgSearchedSkills.h"
#include "manager/search/PageExp.h"
#include "manager/search/PageOther.h"
#include "manager/search/PageSkills.h"
#include "manager/shell/DisplayOptions.h"
#include "manager/shell/FeedbackTexts.h"
#include "manager/shell/HelpTopics.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/MainTasksPane.h"
#include "manager/shell/PageCommon.h"
#include "manager/shell/PageSetupSelection.h"
#include "manager/shell/PageTableColor.h"
#include "manager/shell/PasswordChange.h"
#include "manager/shell/ReportDateDlg.h"
#include "manager/shell/SetupSheet.h"
#include "manager/shell/ViewManager.h"
#include "manager/users/User2Prop.h"
#include "manager/users/UserRecord.h"
#include "sharedgui/ComponentVersions.h"
#include "sharedgui/HelpWindow.h"
#include "ui/HighlightRichEdit.h"

namespace {

// Runs the frame's commands that open a modal dialog or the help window. RegisterDialogCommands
// ties the menu commands to their methods through handlers_. Setup is the longest path: it loads
// the display options and the user's record, shows the sheet, stores both, then pushes the new
// settings into the open pages it finds among the frame's children. The account lives twice, in
// the database and in gc_user; the mail commands look at gc_user, so a save has to bring both up
// to date.
DATE OleDayOf(const QDate& date) { return static_cast<DATE>(CReportDateDlg::DayNumber(date)); }

// The user's own record, selected afresh; null when the database no longer
// has it.
ComPtr<IUser> OwnUser(IUsers& users) {
  // The selection leaves the user's record at index 0 of the collection. StoreAccount updates item
  // 0, so the same collection must be passed on without another selection in between.
  ThrowIfFailed(users.SelectCurrent(gc_user.GetUserId()));
  LONG found = 0;
  ThrowIfFailed(users.get_Count(&found));
  if (found < 1) return nullptr;
  return ItemOf<IUser>(users, 0);
}

// The login password is not part of it: the password dialog has the
// database change it at once, and the account's save keeps it.
void StoreAccount(IUsers& users, IUser& user, const UserMailValues& mail) {
  // The database is written first. Each failed call throws, so gc_user keeps the old account
  // unless the update went through.
  CUserRecord::PutMail(user, mail);
  ThrowIfFailed(user.put_Edit(1));
  ThrowIfFailed(users.UpdateItem(0));
  // The password for gc_user is read back from the record after the save, while the other values
  // come straight from the sheet.
  Bstr smtpPassword;
  ThrowIfFailed(user.get_SMTPPwd(&smtpPassword));
  gc_user.SetEmailAddress(mail.emailAddress);
  gc_user.SetSmtpLogin(mail.smtpLogin);
  gc_user.SetSmtpPwd(smtpPassword.str());
  gc_user.SetSmtpServer(mail.smtpServer);
  gc_user.SetSmtpPort(static_cast<SHORT>(mail.smtpPort));
  gc_user.SetAuthType(mail.authType);
  gc_user.SetSsl(mail.ssl ? 1 : 0);
}

}  // namespace

// Assigning through the index replaces a handler already held for the same id. Two ids, kReports
// and kDatabaseStatistics, share the database statistics.
void CMainFrame::RegisterDialogCommands() {
  using namespace cmd;
  handlers_[kSetup] = [this] { OnSetup(); };
  handlers_[kSendEmail] = [this] { OnSendEmail(); };
  handlers_[kInformationRequest] = [this] { OnInformationRequest(); };
  handlers_[kBugReport] = [this] { OnBugReport(); };
  handlers_[kReports] = [this] { OnStatistics(false); };
  handlers_[kDatabaseStatistics] = [this] { OnStatistics(false); };
  handlers_[kRecruitersStatistics] = [this] { OnStatistics(true); };
  handlers_[kHelpTopics] = [this] { OnHelpTopics(); };
}

// Works in two guarded stages, reading before the sheet and storing after it. The collection and
// the record are declared outside both, so the record saved is the one that was read.
void CMainFrame::OnSetup() {
  ComPtr<IUsers> users;
  // Without the users object the command ends with a log entry only, and no sheet appears.
  if (FAILED(CreateInstance(CLSID_UsersObj, &users))) {
    if (g_pLogFile) g_pLogFile->WriteError("Error m_pIUsers.CreateInstance(__uuidof(UsersObj))");
    return;
  }
  CSetupSheet sheet("Hirobe Setup", this);
  const DisplayOptionValues display = CDisplayOptions::Load();
  sheet.SelectionPage()->SetValues(display);
  sheet.TableColorPage()->SetColors(display.rows);
  ComPtr<IUser> user;
  // Set as the last step of the reading stage, so a missing user or an exception leaves it false
  // and the sheet is never shown with an unfilled mail page.
  bool read = false;
  RunReported("CMainFrame::OnSetup(0)", [&] {
    user = OwnUser(*users.Get());
    if (!user) {
      ShowErrorMessage(LoadResString(str::kNotFoundInDatabase));
      return;
    }
    sheet.MailPage()->SetValues(CUserRecord::MailOf(*user.Get()), true);
    sheet.CommonPage()->SetPasswordChanger(CPasswordChange::For(users, gc_user.GetUserId()));
    read = true;
  });
  if (!read || sheet.exec() != QDialog::Accepted) return;

  RunReported("CMainFrame::OnSetup()", [&] {
    DisplayOptionValues chosen = sheet.SelectionPage()->Values(display);
    chosen.rows = sheet.TableColorPage()->Colors();
    // The display options are stored before the account, so they stay stored even when saving the
    // account fails.
    CDisplayOptions::Store(chosen);
    // A stale record that Handle deals with lets the refresh below go on. Any other error is
    // thrown again and skips it. The zero timer reopens the sheet from the event loop instead of
    // nesting a second OnSetup inside this one.
    try {
      StoreAccount(*users.Get(), *user.Get(), sheet.MailPage()->Values());
    } catch (const ComError& error) {
      // The account changed meanwhile: the sheet may open again on what is stored now.
      if (!CStaleRecord::Handle(this, error, [this] { QTimer::singleShot(0, this, &CMainFrame::OnSetup); })) throw;
    }
    HighlightResume();
    ApplyListColors();
  });
  // Outside the guarded stage: these refreshes follow every accepted sheet, even when storing the
  // account failed.
  RefreshSearchRanges();
  RefreshHomePage();
}

// Works on whatever search pages exist at the moment; with none open the loops do nothing.
void CMainFrame::RefreshSearchRanges() {
  const CProfileOptions profile;
  for (CPageSkills* skills : findChildren<CPageSkills*>()) skills->FillYearCombos();
  const auto step = static_cast<unsigned>(profile.GetStepSalary());
  const auto maximum = static_cast<unsigned>(profile.GetMaxSalary());
  for (CPageExp* experience : findChildren<CPageExp*>())
    CPageExp::FillNumberCombo(experience->SalaryCombo(), step, maximum, step);
  for (QWidget* page : findChildren<CCriteriaPage*>()) page->update();
}

// Reads the stored options afresh, so OnSetup must store its choices before calling this. Without
// a searched skills window or a key word page the words stay empty and mark skips them.
void CMainFrame::HighlightResume() {
  const DisplayOptionValues options = CDisplayOptions::Load();
  std::string skill;
  if (CDlgSearchedSkills* skills = tasksPane_->SearchedSkillsWindow()) skill = skills->GetSelectedSkill();
  std::string keys[4];
  if (CPageOther* other = findChild<CPageOther*>()) other->GetKeyWords(keys[0], keys[1], keys[2], keys[3]);
  // A mailed resume keeps the converted file in the attachment text and the
  // letter in the resume text: both are marked.
  for (CPageResume* page : findChildren<CPageResume*>())
    for (CHighlightRichEdit* text : {&page->ResumeEdit(), &page->AttachEdit()}) {
      // Painting is held back while the marks are rebuilt and must be switched on again at the end
      // of the pass, or the text would no longer repaint.
      text->setUpdatesEnabled(false);
      // Clearing happens whatever the options say, so switching both kinds of marking off removes
      // the old marks.
      text->ClearHighlight();
      const auto mark = [&](const std::string& word, DWORD colour, DWORD back) {
        if (!word.empty())
          text->HighlightText(QString::fromStdString(word), options.matchCase != 0, options.wholeWord != 0,
                              ColorFromRef(colour), ColorFromRef(back));
      };
      if (options.selectSkill) mark(skill, options.skillText, options.skillBack);
      if (options.selectKey)
        for (const std::string& key : keys) mark(key, options.keyText, options.keyBack);
      // textCursor returns a copy, so the moved cursor has to be set back. Position 0 drops the
      // selection and brings the start of the text into view.
      QTextCursor start = text->textCursor();
      start.setPosition(0);
      text->setTextCursor(start);
      text->setUpdatesEnabled(true);
    }
}

void CMainFrame::ApplyListColors() {
  // The pages' lists and the searched skills of the tasks pane alike.
  for (CRecordListCtrl* list : findChildren<CRecordListCtrl*>()) {
    // Lists that do not colour their rows are left alone.
    if (!list->m_bColorRows) continue;
    LoadListColors(*list);
    // An item view paints its rows on the viewport, so that is the widget to update.
    list->viewport()->update();
  }
}

// Judges the account in gc_user, so one just saved by the setup sheet counts at once.
bool CMainFrame::CanSendEmail() {
  return IsSmtpAccountComplete(gc_user.GetSmtpLogin(), gc_user.GetSmtpServer(), gc_user.GetSmtpPort(),
                               gc_user.GetAuthType());
}

void CMainFrame::OnSendEmail() {
  if (!CheckMailSettings()) return;
  // Written while the results show a candidate, the message is for that candidate.
  CFormResult* result = g_nCurrentPage == page::kResults ? CFormResult::Of(*this) : nullptr;
  // With no result form, or another page shown, the letter opens without a recipient.
  CMail mail(result ? result->ShownAddress() : std::string(), "", std::nullopt, nullptr);
  mail.SetCaption(LoadResString(str::kNewMessage));
  mail.exec();
}

void CMainFrame::SendFeedback(const std::string& format, const std::string& subject) {
  if (!CheckMailSettings()) return;
  std::string system, build;
  CSystemInfo().GetOSInfo(system, build);
  CMail mail(kSupportAddress, subject, std::nullopt, nullptr);
  mail.SetLetterText(CFeedbackTexts::Fill(format, CComponentVersions().GetList(), system, build));
  mail.SetFeedback(true);
  mail.exec();
}

void CMainFrame::OnInformationRequest() {
  SendFeedback(CFeedbackTexts::InformationRequestFormat(), LoadResString(str::kInformationRequest));
}

// Unlike SendFeedback, this does not ask for complete mail settings before showing the report.
void CMainFrame::OnBugReport() {
  std::string system, build;
  CSystemInfo().GetOSInfo(system, build);
  int flag = 0;
  CErrorReportDlg report(CFeedbackTexts::BugReport(CComponentVersions().GetList(), system, build),
                         LoadResString(str::kReportBugsNote), flag, this);
  report.exec();
}

void CMainFrame::OnStatistics(bool recruiters) {
  CReportDateDlg dates(this);
  if (dates.exec() != QDialog::Accepted) return;
  // A DATE counts days with the time as the fraction, so a whole number is midnight: 36526.0 is 1
  // January 2000, 00:00. Both ends are passed even when any date is chosen, along with that flag.
  const DATE from = OleDayOf(dates.DateFrom());
  const DATE to = OleDayOf(dates.DateTo());
  if (recruiters)
    CCustomReport().RunRecruiter(from, to, dates.AnyDate());
  else
    CCustomReport().RunDbaseStatistics(from, to, dates.AnyDate());
}

void CMainFrame::OnHelpTopics() { ShowHelp(CAppPaths().GetHelpPath()); }

void CMainFrame::OnHelp() { ShowHelp(CHelpTopics::PathFor(g_nCurrentPage)); }

// isReadable is also false for a file that does not exist, so both cases end in the message.
void CMainFrame::ShowHelp(const std::string& page) {
  if (QFileInfo(QString::fromStdString(page)).isReadable())
    CHelpWindow::Show(page, *this);
  else
    ShowWhereFileIs(page);
}
