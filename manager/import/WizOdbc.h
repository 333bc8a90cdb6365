#pragma once
// CWizOdbc: the import wizard's ODBC source page. The recruiter names a data
// source with its login and password, picks one of its tables and the column
// that holds the resume texts (only text-like columns are offered; a table
// or field may also be typed), and presses "Run Import". "Create" opens the
// desktop's ODBC administrator program. The data source, login, table and
// field are stored when the page is taken down; the password never is.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "manager/controls/WizardPage.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class CWizOdbc : public CWizardPage {
  Q_OBJECT

 public:
  static constexpr int kPageId = 240;

  explicit CWizOdbc(QString caption, QWidget* parent = nullptr);

  // The choices as the boxes show them.
  QString DataSource() const;
  QString Table() const;
  QString Field() const;
  QString Login() const;
  QString Password() const;

  // Lists the data sources again and restores the choices; after Create,
  // `previous` holds the names listed before, and the first name not among
  // them (the new data source) is chosen.
  void InitOdbcPage(const std::optional<std::vector<std::string>>& previous = std::nullopt);
  // A data source chosen: lists its tables.
  void OnSelchangeComboOdbc();
  // A table chosen: lists its text columns.
  void OnSelchangeComboTables();
  // Create: opens the ODBC administrator program, or says none is installed.
  void OnCreateDataSource();

  void OnSetActive() override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  void OnDestroyPage() override;

 protected:
  bool OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The boxes' texts as the choices, and Next as they allow.
  void TakeChoices();
  void ApplyRunImportRule();
  static void SelectComboText(QComboBox& box, const QString& text);
  static void Fill(QComboBox& box, std::vector<QString> names);

  QString caption_;
  QString dataSource_;
  QString table_;
  QString field_;
  // The names listed when the administrator program was started.
  std::optional<std::vector<std::string>> beforeCreate_;
  QLineEdit* login_ = nullptr;
  QLineEdit* password_ = nullptr;
  QComboBox* sources_ = nullptr;
  QComboBox* tables_ = nullptr;
  QComboBox* fields_ = nullptr;
  QPushButton* create_ = nullptr;
};
