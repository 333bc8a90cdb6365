/*
 * Asks for the user's logon and the database connection, and tests them on a worker thread before
 * the dialog may close with success. OnOk and OnCheckConnection save the connection and call
 * StartTest, which locks the inputs and starts a CConnectionTest; its Finished signal leads to
 * OnTestFinished, where EndTest undoes all that StartTest did. While busy_ is set, no second test
 * starts and the dialog cannot close. A timer writes the waiting text meanwhile. The server box is
 * filled from a saved list or from a search, and the list is saved after each logon test.
 */
#include "manager/shell/LoginDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <cerrno>

#include "com/CollectionItem.h"
#include "com/Runtime.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "common/RegistrySettings.h"
#include "dmo/TQdmo.h"
#include "manager/controls/AppPaths.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/shell/LogonCountdown.h"
#include "manager/shell/ServerListFile.h"
#include "ui/PlainText.h"

namespace {

constexpr int kLoginLength = 20;
constexpr int kSettingLength = 40;

QString Res(int id) { return QString::fromStdString(LoadResString(id)); }

void LogMessage(const std::string& text) {
  if (g_pLogFile) g_pLogFile->WriteMessage(text);
}
void LogError(const std::string& text) {
  if (g_pLogFile) g_pLogFile->WriteError(text);
}

QLineEdit* MakeEdit(const char* name, int maxLength, bool secret = false) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  // The limit also cuts text set by code: a stored name of 25 characters would appear with its
  // first 20.
  edit->setMaxLength(maxLength);
  if (secret) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

QPushButton* MakeButton(const QString& text, const char* name) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  return button;
}

}  // namespace

CLoginDlg::CLoginDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("LoginDlg");
  setWindowTitle(Res(str::kAppTitle) + " - " + Res(str::kLogon));
  // Started beside the server, whose window opens meanwhile: the logon keeps the front.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  BuildControls();
  // Comes before the server list is filled, because FillServerList takes the server shown here as
  // the one to select.
  ShowValues(CLoginSettings::Read());
  // Without a saved list the servers are searched for at once, before the dialog appears.
  FillServerList(QFileInfo::exists(QString::fromStdString(ServerListPath())));
  tick_.setInterval(1000);
  connect(&tick_, &QTimer::timeout, this, &CLoginDlg::OnTick);
}

void CLoginDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // With the name filled in, what the user types first is the password: in
  // the name box it would be shown, and logged with the refusal.
  (login_->text().isEmpty() ? login_ : password_)->setFocus();
  raise();
  activateWindow();
}

CLoginDlg::~CLoginDlg() {
  // A test cannot be stopped: the worker's engine object goes with its thread.
  if (thread_) {
    // The thread exists only during a test. quit ends just its event loop, so the wait lasts until
    // the test itself returns; the cursor is restored here because EndTest no longer runs.
    thread_->quit();
    thread_->wait();
    QApplication::restoreOverrideCursor();
  }
}

std::string CLoginDlg::ServerListPath() { return GetTempFolder() + "SqlServerList.dat"; }

std::string CLoginDlg::GetLogin() const { return login_->text().toStdString(); }
std::string CLoginDlg::GetPassword() const { return password_->text().toStdString(); }

void CLoginDlg::BuildControls() {
  login_ = MakeEdit("login", kLoginLength);
  password_ = MakeEdit("password", kLoginLength, true);
  login_->setMinimumWidth(260);
  remember_ = new QCheckBox("Remember name and password");
  remember_->setObjectName("remember");
  waitText_ = new QLabel;
  waitText_->setObjectName("waitText");
  waitText_->hide();
  endedText_ = new QLabel("Your logon has ended. Enter your password to go on.");
  endedText_->setObjectName("endedText");
  endedText_->hide();

  auto* user = new QFormLayout;
  user->addRow(endedText_);
  user->addRow("Name:", login_);
  user->addRow("Password:", password_);
  user->addRow(QString(), remember_);
  user->addRow(QString(), waitText_);

  ok_ = MakeButton("OK", "ok");
  ok_->setDefault(true);
  cancel_ = MakeButton("Cancel", "cancel");
  advanced_ = MakeButton(Res(str::kAdvanced), "advanced");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(advanced_);

  auto* sqlAndWindows = new QRadioButton("Database login and system (peer)");
  sqlAndWindows->setObjectName("sqlAndWindows");
  auto* windowsOnly = new QRadioButton("System (peer) only");
  windowsOnly->setObjectName("windowsOnly");
  authentication_ = new QButtonGroup(this);
  // The button ids are the stored authentication values: 0 for both ways, 1 for the system only.
  // ShowValues, TakeValues and ApplyAuthentication rely on them.
  authentication_->addButton(sqlAndWindows, 0);
  authentication_->addButton(windowsOnly, 1);
  auto* radios = new QHBoxLayout;
  radios->addWidget(sqlAndWindows);
  radios->addWidget(windowsOnly);
  radios->addStretch();

  server_ = new QComboBox;
  server_->setObjectName("server");
  // Editable, so that a server missing from the list can be typed in.
  server_->setEditable(true);
  server_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  refresh_ = new QToolButton;
  refresh_->setObjectName("refreshServers");
  refresh_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  refresh_->setToolTip(Res(str::kRefreshServers));
  refresh_->setCursor(Qt::PointingHandCursor);
  auto* serverRow = new QHBoxLayout;
  serverRow->addWidget(server_);
  serverRow->addWidget(refresh_);

  database_ = MakeEdit("database", kSettingLength);
  sqlLogin_ = MakeEdit("sqlLogin", kSettingLength);
  sqlPassword_ = MakeEdit("sqlPassword", kSettingLength, true);
  timeout_ = new QSpinBox;
  timeout_->setObjectName("timeout");
  timeout_->setRange(0, 9999);
  commandTimeout_ = new QSpinBox;
  commandTimeout_->setObjectName("commandTimeout");
  commandTimeout_->setRange(1, CRegistrySettings::kMaxCommandTimeout);
  checkConnection_ = MakeButton(Res(str::kCheckConnection), "checkConnection");

  auto* connection = new QFormLayout;
  connection->addRow("Authentication:", radios);
  connection->addRow("Database server:", serverRow);
  connection->addRow("Database:", database_);
  connection->addRow("SQL Login:", sqlLogin_);
  connection->addRow("SQL Password:", sqlPassword_);
  connection->addRow("Time-out (sec):", timeout_);
  connection->addRow("Statement time-out (sec):", commandTimeout_);
  connection->addRow(QString(), checkConnection_);
  advancedPart_ = new QGroupBox("Connection to the database server");
  advancedPart_->setObjectName("advancedPart");
  advancedPart_->setLayout(connection);
  advancedPart_->hide();

  // The widgets were made without a parent; this layout hands them to the dialog, which then owns
  // and deletes them.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(user);
  layout->addLayout(buttons);
  layout->addWidget(advancedPart_);
  // Ties the dialog to its layout's size, so it grows and shrinks as the advanced part is shown or
  // hidden.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setMinimumWidth(360);

  connect(ok_, &QPushButton::clicked, this, &CLoginDlg::OnOk);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(advanced_, &QPushButton::clicked, this, &CLoginDlg::OnAdvanced);
  connect(checkConnection_, &QPushButton::clicked, this, &CLoginDlg::OnCheckConnection);
  connect(refresh_, &QToolButton::clicked, this, &CLoginDlg::OnRefreshServers);
  // idClicked comes only from a click by the user, not from setChecked, so ShowValues does not set
  // off ApplyAuthentication.
  connect(authentication_, &QButtonGroup::idClicked, this, &CLoginDlg::ApplyAuthentication);
}

void CLoginDlg::ShowValues(const LoginValues& values) {
  login_->setText(QString::fromStdString(values.login));
  password_->setText(QString::fromStdString(values.password));
  remember_->setChecked(values.remember);
  database_->setText(QString::fromStdString(values.database));
  sqlLogin_->setText(QString::fromStdString(values.sqlLogin));
  sqlPassword_->setText(QString::fromStdString(values.sqlPassword));
  timeout_->setValue(values.timeout);
  // The spin box brings a value into its range: a stored 0 becomes 1.
  commandTimeout_->setValue(values.commandTimeout);
  // Only ids 0 and 1 have a button; any other stored value leaves the radios unchecked.
  if (auto* radio = authentication_->button(values.authentication)) radio->setChecked(true);
  server_->setEditText(QString::fromStdString(values.server));
  // Both SQL fields start enabled whatever the stored choice; a click on a radio changes that.
}

// Used when a logon has ended and the same user must enter the password again: the name is fixed
// and the connection settings are out of reach.
void CLoginDlg::FixLogin(const std::string& login) {
  const QString name = QString::fromStdString(login);
  // Compared before the name is replaced: a remembered password that belongs to another name must
  // not stay in the box.
  if (login_->text() != name) password_->clear();
  login_->setText(name);
  // Read-only instead of disabled, since EndTest enables the inputs again after each test and
  // would undo the latter.
  login_->setReadOnly(true);
  advanced_->hide();
  advancedPart_->hide();
  endedText_->show();
}

LoginValues CLoginDlg::TakeValues() const {
  LoginValues values;
  values.remember = remember_->isChecked();
  values.login = GetLogin();
  values.password = GetPassword();
  values.server = server_->currentText().toStdString();
  values.database = database_->text().toStdString();
  values.sqlLogin = sqlLogin_->text().toStdString();
  values.sqlPassword = sqlPassword_->text().toStdString();
  values.timeout = timeout_->value();
  values.commandTimeout = commandTimeout_->value();
  // checkedId is -1 when no radio is checked; that is stored as 0.
  values.authentication = std::max(0, authentication_->checkedId());
  return values;
}

void CLoginDlg::ApplyAuthentication() {
  // With no radio checked the SQL fields stay enabled, in line with the 0 that TakeValues gives
  // for that case.
  const bool sqlLogin = authentication_->checkedId() != 1;
  sqlLogin_->setEnabled(sqlLogin);
  sqlPassword_->setEnabled(sqlLogin);
}

void CLoginDlg::OnAdvanced() {
  advancedShown_ = !advancedShown_;
  advancedPart_->setVisible(advancedShown_);
  advanced_->setText(Res(advancedShown_ ? str::kHide : str::kAdvanced));
}

void CLoginDlg::SetInputsEnabled(bool enabled) {
  // The check button is not in this list, because StartTest treats it differently in the two
  // modes.
  for (QWidget* input :
       std::initializer_list<QWidget*>{login_, password_, remember_, ok_, advanced_, cancel_,
                                       authentication_->button(0), authentication_->button(1), server_, refresh_,
                                       database_, timeout_, commandTimeout_, sqlLogin_, sqlPassword_})
    input->setEnabled(enabled);
}

void CLoginDlg::OnOk() {
  CLoginSettings::SaveConnection(TakeValues());
  if (busy_) return;
  StartTest(CConnectionTest::Mode::Logon);
}

void CLoginDlg::OnCheckConnection() {
  if (busy_) return;
  CLoginSettings::SaveConnection(TakeValues());
  StartTest(CConnectionTest::Mode::Check);
}

void CLoginDlg::StartTest(CConnectionTest::Mode mode) {
  // Set before anything else: from here done refuses to close the dialog and the buttons start no
  // other test.
  busy_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetInputsEnabled(false);
  testMode_ = mode;
  testStart_ = std::chrono::steady_clock::now();
  // Kept for the countdown, so that it runs from the same time-out throughout the test.
  testTimeout_ = timeout_->value();
  if (mode == CConnectionTest::Mode::Logon) {
    checkConnection_->setEnabled(false);
    remember_->hide();
  } else {
    // The button stays enabled in this mode and shows the waiting text; busy_ makes a click on it
    // do nothing.
    checkConnection_->setText(Res(str::kWaitingForConnection));
  }
  waitText_->show();
  // Fills the waiting text at once, as the timer's first tick comes a second later. The mode, the
  // start and the time-out must be set by now.
  OnTick();
  tick_.start();

  thread_ = std::make_unique<QThread>();
  test_ = std::make_unique<CConnectionTest>(mode);
  // Gives the object to the worker thread, so that Run is called there and the window stays
  // responsive.
  test_->moveToThread(thread_.get());
  connect(thread_.get(), &QThread::started, test_.get(), &CConnectionTest::Run);
  // Queued, so that the slot runs on the dialog's thread. It touches widgets, and EndTest waits
  // for the worker, which could not wait for itself.
  connect(test_.get(), &CConnectionTest::Finished, this, &CLoginDlg::OnTestFinished, Qt::QueuedConnection);
  thread_->start();
}

void CLoginDlg::OnTick() {
  const auto now = std::chrono::steady_clock::now();
  if (testMode_ == CConnectionTest::Mode::Check) {
    // Whole seconds, cut off: after 2.9 seconds the text says 2.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - testStart_).count();
    waitText_->setText(QString("%1 %2 sec").arg(Res(str::kElapsedTime)).arg(elapsed));
  } else {
    // Worked out anew from the start time on each tick, so late ticks add no error.
    waitText_->setText(
        QString::fromStdString(CLogonCountdown::Text(CLogonCountdown(testTimeout_, testStart_).Remaining(now))));
  }
}

void CLoginDlg::EndTest() {
  // The thread must have ended before the objects go: the test object belongs to it, so it is
  // deleted first and the thread after it.
  thread_->quit();
  thread_->wait();
  test_.reset();
  thread_.reset();
  tick_.stop();
  waitText_->hide();
  remember_->show();
  SetInputsEnabled(true);
  checkConnection_->setEnabled(true);
  checkConnection_->setText(Res(str::kCheckConnection));
  // Needed after SetInputsEnabled, which has just enabled the SQL fields even when only the system
  // logon is chosen.
  ApplyAuthentication();
  QApplication::restoreOverrideCursor();
  busy_ = false;
  // Saved after a logon test whatever its result, but not after a mere connection check.
  if (testMode_ == CConnectionTest::Mode::Logon) SaveServerList();
}

void CLoginDlg::OnTestFinished(CConnectionTest::Outcome outcome, const QString& text) {
  const CConnectionTest::Mode mode = testMode_;
  // Comes first because accept ends in done, which does nothing while busy_ is set, and because
  // the message boxes should not open under the waiting cursor.
  EndTest();
  switch (outcome) {
    case CConnectionTest::Outcome::Connected:
      if (mode == CConnectionTest::Mode::Logon) {
        // Name and password are handed over for saving only here, once the logon has worked; the
        // other paths save just the connection.
        CLoginSettings::SaveLogon(TakeValues());
        accept();
        return;
      }
      LogMessage(LoadResString(str::kConnectionSucceeded));
      QMessageBox::information(this, "Connection", Res(str::kConnectionSucceeded));
      return;
    case CConnectionTest::Outcome::EngineMissing:
      ShowErrorMessage(MessageText(Msg::FailedFunction, "m_pIBase.CreateInstance()"));
      return;
    case CConnectionTest::Outcome::Failed:
      LogError(text.toStdString());
      ShowPlainBox(this, QMessageBox::Information, "Error", text);
      return;
  }
}

void CLoginDlg::done(int result) {
  // OK, Cancel, Escape and the window's close button all end here, so this one test keeps the
  // dialog open during a test.
  if (busy_) return;
  // The connection is saved after Cancel too.
  CLoginSettings::SaveConnection(TakeValues());
  QDialog::done(result);
}

void CLoginDlg::OnRefreshServers() {
  CLoginSettings::SaveConnection(TakeValues());
  FillServerList(false);
}

void CLoginDlg::FillServerList(bool fromFile) {
  // Read before the box is cleared, which would also empty the typed text.
  const std::string stored = server_->currentText().toStdString();
  std::vector<std::string> list;
  if (fromFile) {
    const std::string path = ServerListPath();
    // A file that cannot be read is only logged; no search of the network follows, which is left
    // to the refresh button.
    if (auto read = CServerListFile::Load(path))
      list = std::move(*read);
    else
      LogMessage(MessageText(Msg::FileIoError, path));
  } else {
    list = ServersOfTheNetwork();
  }
  const int selected = CServerListFile::SelectStored(list, stored);
  server_->clear();
  for (const auto& entry : list) server_->addItem(QString::fromStdString(entry));
  server_->setCurrentIndex(selected);
}

// Returns what was found up to a failure: if the fourth server cannot be read, the first three are
// still listed and the error is reported.
std::vector<std::string> CLoginDlg::ServersOfTheNetwork() {
  std::vector<std::string> names;
  try {
    ComPtr<ISqlServers> servers;
    if (FAILED(CreateInstance(CLSID_SqlServersObj, &servers)) || !servers)
      throw TextError(
          MessageText(Msg::FailedFunctionReinstall, "CreateInstance(__uuidof(SqlServersObj))", "Login", 589), 0);
    // A service file that cannot be read is reported; the servers found
    // are listed all the same.
    try {
      ThrowIfFailed(servers->Init());
    } catch (const ComError& error) {
      ReportComError(error);
    }
    LONG count = 0;
    ThrowIfFailed(servers->get_Count(&count));
    for (LONG i = 0; i < count; ++i) names.push_back(TextOf(*ItemOf<ISqlServer>(*servers, i), &ISqlServer::get_Name));
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (const TextError& error) {
    LogError(error.what());
    ShowErrorMessage(error.what());
  } catch (...) {
    // Nothing is known of the failure but the system's last error number.
    const int lastError = errno;
    ReportUnexpectedText("error dmolistservers unhandled exception (" + std::to_string(lastError) + ")");
  }
  return names;
}

void CLoginDlg::SaveServerList() {
  std::vector<std::string> list;
  for (int i = 0; i < server_->count(); ++i) list.push_back(server_->itemText(i).toStdString());
  const std::string path = ServerListPath();
  // The current text goes along separately, as a typed server need not be among the box's entries.
  // A failed save is logged and does not disturb the logon.
  if (!CServerListFile::Save(path, list, server_->currentText().toStdString()))
    LogMessage(MessageText(Msg::FileIoError, path));
}
