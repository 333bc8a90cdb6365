#pragma once
// The logon dialog, the first window of every run: login name and password,
// and in its advanced part the database connection settings. OK saves the
// connection settings, tests the connection on a worker thread while a
// countdown runs, and closes with Accepted when the server answers; the
// application then checks the login and password in the database. "Check
// connection" tests the connection alone and keeps the dialog open. When a
// logon has ended during the run, the dialog asks the same user for his
// password again (FixLogin).

#include <QDialog>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "manager/shell/ConnectionTest.h"
#include "manager/shell/LoginSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QThread;
class QToolButton;

class CLoginDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CLoginDlg(QWidget* parent = nullptr);
  ~CLoginDlg() override;

  // The login and password as typed.
  std::string GetLogin() const;
  std::string GetPassword() const;
  // True while a connection test runs.
  bool IsBusy() const { return busy_; }

  // For a logon the database has ended: the name is the logged-on user's
  // and cannot be changed, the connection settings stay closed (the server
  // is the one in use), and a line says why the password is asked. A
  // remembered password is offered only when it is that user's.
  void FixLogin(const std::string& login);

  // The history file of the server combo, in the client's temporary folder.
  static std::string ServerListPath();

 public slots:
  // Closing is refused while a test runs; every closing saves the connection
  // settings once more.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void OnOk();
  void OnCheckConnection();
  void OnAdvanced();
  void OnRefreshServers();
  void OnTick();
  void OnTestFinished(CConnectionTest::Outcome outcome, const QString& text);

 private:
  void BuildControls();
  void ShowValues(const LoginValues& values);
  LoginValues TakeValues() const;
  void ApplyAuthentication();
  void SetInputsEnabled(bool enabled);
  void StartTest(CConnectionTest::Mode mode);
  void EndTest();
  void FillServerList(bool fromFile);
  // The servers TQdmo lists; errors are shown and give what was listed.
  static std::vector<std::string> ServersOfTheNetwork();
  void SaveServerList();

  QLineEdit* login_ = nullptr;
  QLineEdit* password_ = nullptr;
  QCheckBox* remember_ = nullptr;
  QLabel* waitText_ = nullptr;
  QLabel* endedText_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* advanced_ = nullptr;
  QGroupBox* advancedPart_ = nullptr;
  QButtonGroup* authentication_ = nullptr;
  QComboBox* server_ = nullptr;
  QToolButton* refresh_ = nullptr;
  QLineEdit* database_ = nullptr;
  QLineEdit* sqlLogin_ = nullptr;
  QLineEdit* sqlPassword_ = nullptr;
  QSpinBox* timeout_ = nullptr;
  QSpinBox* commandTimeout_ = nullptr;
  QPushButton* checkConnection_ = nullptr;

  bool busy_ = false;
  bool advancedShown_ = false;
  QTimer tick_;
  CConnectionTest::Mode testMode_ = CConnectionTest::Mode::Logon;
  std::chrono::steady_clock::time_point testStart_;
  int testTimeout_ = 0;
  std::unique_ptr<QThread> thread_;
  std::unique_ptr<CConnectionTest> test_;
};
