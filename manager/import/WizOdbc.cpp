/*
 * Builds the ODBC page as a chain of three boxes in which each choice lists the level below: the
 * data source gives the tables, the table gives its text columns. The handlers read the boxes and
 * the login directly, query the COM list objects and end in TakeChoices, which copies the box
 * texts into dataSource_, table_ and field_ and sets Next. InitOdbcPage replays that chain from
 * the remembered choices, both when the page is built and after the administrator program was
 * used. In the second case an event filter on the wizard's window waits for its activation and
 * compares the new list with the names kept in beforeCreate_.
 */
#include "manager/import/WizOdbc.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/import/DlgCondition.h"
#include "manager/import/ImportRules.h"
#include "manager/import/MasterImportDlg.h"
#include "manager/import/WizSource.h"
#include "odbc/AdoColumnType.h"
#include "odbc/TQodbc.h"
#include "ui/PlainText.h"
#include "ui/XPGroupBox.h"

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// Makes one COM list object or throws a TextError carrying its name and the caller's line, so
// callers inside RunReported can use the result without a null check. Success with an empty
// pointer counts as failure too.
template <class Interface>
ComPtr<Interface> CreateList(REFCLSID clsid, const char* name, int line) {
  ComPtr<Interface> list;
  if (FAILED(CreateInstance(clsid, &list)) || !list)
    throw TextError(MessageText(Msg::FailedFunctionReinstall, name, "WizOdbc", line), 0);
  return list;
}

// Reads the names by index in the collection's own order; Fill does the sorting.
std::vector<QString> Names(ICollectionShape& list) {
  std::vector<QString> names;
  const LONG count = ValueOf(list, &ICollectionShape::get_Count);
  for (LONG i = 0; i < count; ++i)
    names.push_back(Qs(TextOf(*ItemOf<IRecordShape>(list, i).Get(), &IRecordShape::get_Name)));
  return names;
}

// The box's items as UTF-8, in list order.
std::vector<std::string> ItemTexts(const QComboBox& box) {
  // InitOdbcPage compares these texts with an earlier copy and uses the position found as a box
  // index, so no item may be skipped or reordered here.
  std::vector<std::string> texts;
  for (int i = 0; i < box.count(); ++i) texts.push_back(box.itemText(i).toStdString());
  return texts;
}

}  // namespace

CWizOdbc::CWizOdbc(QString caption, QWidget* parent) : CWizardPage(kPageId, parent), caption_(std::move(caption)) {
  setObjectName(QStringLiteral("WizOdbc"));
}

// Builds the controls, connects them, and only then puts in the stored choices and lists the
// sources. The order matters: InitOdbcPage reads the login box and the remembered members and
// fills the boxes made here.
bool CWizOdbc::OnInitDialog() {
  auto* title = new QLabel(Qs(LoadResString(str::kSelectDatabaseTable)), this);
  title->setObjectName(QStringLiteral("title"));
  auto* logon = new CXPGroupBox(QStringLiteral("Authentification information"), this);
  login_ = new QLineEdit(logon);
  login_->setObjectName(QStringLiteral("1100"));
  password_ = new QLineEdit(logon);
  password_->setObjectName(QStringLiteral("1101"));
  password_->setEchoMode(QLineEdit::Password);
  auto* logonGrid = new QGridLayout(logon);
  logonGrid->addWidget(new QLabel(QStringLiteral("User Name:"), logon), 0, 0);
  logonGrid->addWidget(login_, 0, 1);
  logonGrid->addWidget(new QLabel(QStringLiteral("Password:"), logon), 1, 0);
  logonGrid->addWidget(password_, 1, 1);
  logonGrid->setColumnStretch(1, 1);

  auto* odbc = new CXPGroupBox(QStringLiteral("ODBC"), this);
  sources_ = new QComboBox(odbc);
  sources_->setObjectName(QStringLiteral("1102"));
  create_ = new QPushButton(QStringLiteral("Create"), odbc);
  create_->setObjectName(QStringLiteral("1113"));
  // Keeps Enter in a surrounding dialog from pressing Create.
  create_->setAutoDefault(false);
  tables_ = new QComboBox(odbc);
  tables_->setObjectName(QStringLiteral("1103"));
  tables_->setEditable(true);
  // Typed text stays in the edit line only. Adding it to the items would mix it with the names the
  // data source reported.
  tables_->setInsertPolicy(QComboBox::NoInsert);
  fields_ = new QComboBox(odbc);
  fields_->setObjectName(QStringLiteral("1104"));
  fields_->setEditable(true);
  fields_->setInsertPolicy(QComboBox::NoInsert);
  auto* odbcGrid = new QGridLayout(odbc);
  odbcGrid->addWidget(new QLabel(QStringLiteral("Data Source:"), odbc), 0, 0);
  odbcGrid->addWidget(sources_, 0, 1);
  odbcGrid->addWidget(create_, 0, 2);
  odbcGrid->addWidget(new QLabel(QStringLiteral("Table:"), odbc), 1, 0);
  odbcGrid->addWidget(tables_, 1, 1, 1, 2);
  odbcGrid->addWidget(new QLabel(QStringLiteral("Field:"), odbc), 2, 0);
  odbcGrid->addWidget(fields_, 2, 1, 1, 2);
  odbcGrid->setColumnStretch(1, 1);

  // The labels of both groups in one column width.
  const int labels =
      std::max(logonGrid->itemAtPosition(0, 0)->sizeHint().width(), odbcGrid->itemAtPosition(0, 0)->sizeHint().width());
  logonGrid->setColumnMinimumWidth(0, labels);
  odbcGrid->setColumnMinimumWidth(0, labels);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(logon);
  layout->addWidget(odbc);
  layout->addStretch(1);
  CWizardPage::OnInitDialog();
  ApplyGroupBoxStyle(*logon);
  ApplyGroupBoxStyle(*odbc);

  // QComboBox emits activated only for a user's choice, not for setCurrentIndex. Code that selects
  // an item itself must therefore call the handler too, as InitOdbcPage does.
  connect(sources_, &QComboBox::activated, this, &CWizOdbc::OnSelchangeComboOdbc);
  connect(tables_, &QComboBox::activated, this, &CWizOdbc::OnSelchangeComboTables);
  connect(fields_, &QComboBox::activated, this, [this] {
    field_ = fields_->currentText();
    ApplyRunImportRule();
  });
  // A typed table does not list its fields.
  connect(tables_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    table_ = text;
    ApplyRunImportRule();
  });
  // A typed field goes straight into field_, so Next follows each keystroke. textEdited stays
  // silent when the program sets the text.
  connect(fields_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    field_ = text;
    ApplyRunImportRule();
  });
  connect(create_, &QPushButton::clicked, this, &CWizOdbc::OnCreateDataSource);

  CRegistrySettings options(settings::kKeyOptions);
  // The login goes into its box rather than a member because the listing calls read it from there.
  // The password box is still empty at this point, so the first listing runs without one. Editing
  // either box lists nothing by itself; the new text is used at the next choice of a source or
  // table.
  login_->setText(QString::fromUtf8(options.GetString(settings::kImportLogin)));
  dataSource_ = QString::fromUtf8(options.GetString(settings::kImportOdbcSource));
  table_ = QString::fromUtf8(options.GetString(settings::kImportTable));
  field_ = QString::fromUtf8(options.GetString(settings::kImportField));
  InitOdbcPage();
  return true;
}

// Adds the names sorted without regard to case, so "zeta", "Alpha", "beta" are shown as Alpha,
// beta, zeta. It only appends, so the caller must have cleared the box.
void CWizOdbc::Fill(QComboBox& box, std::vector<QString> names) {
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  const QSignalBlocker quiet(box);
  for (const QString& name : names) box.addItem(name);
  // Adding to an empty box can make its first item current; -1 undoes this, so nothing counts as
  // chosen until the user or SelectComboText picks it.
  box.setCurrentIndex(-1);
}

// Selects without signals. The level below is not listed by this, so the caller has to run the
// matching handler afterwards.
void CWizOdbc::SelectComboText(QComboBox& box, const QString& text) {
  const std::vector<std::string> names = ItemTexts(box);
  const QSignalBlocker quiet(box);
  box.setCurrentIndex(CImportRules::MatchingIndex(names, text.toStdString()));
}

// Restores from the top down, since each box can only be filled once the one above it is selected.
// It stops at the first level with nothing remembered.
void CWizOdbc::InitOdbcPage(const std::optional<std::vector<std::string>>& previous) {
  RunReported(
      "CWizOdbc::InitOdbcPage()",
      [&] {
        sources_->clear();
        auto list = CreateList<IOdbcs>(CLSID_OdbcsObj, "OdbcsObj", __LINE__);
        ThrowIfFailed(list->Init());
        Fill(*sources_, Names(*list.Get()));
        if (previous) {
          // With "HR" and "Sales" listed before and "HR", "Jobs" and "Sales" now, the new name is
          // Jobs at index 1, and it replaces the remembered source. Without a new name the former
          // source is restored.
          if (std::optional<std::size_t> added = CImportRules::FirstNewName(ItemTexts(*sources_), *previous))
            dataSource_ = sources_->itemText(static_cast<int>(*added));
        }
        // Listing a level empties the choices below it: keep them to restore.
        const QString table = table_;
        // OnSelchangeComboOdbc ends in TakeChoices, which overwrites table_ and field_ with the
        // texts of the freshly cleared boxes. Only these local copies survive that.
        const QString field = field_;
        // Without a data source on the machine there is nothing to list below
        // it, whatever was remembered.
        if (dataSource_.isEmpty() || sources_->count() == 0) return;
        SelectComboText(*sources_, dataSource_);
        OnSelchangeComboOdbc();
        if (table.isEmpty()) return;
        SelectComboText(*tables_, table);
        OnSelchangeComboTables();
        if (!field.isEmpty()) SelectComboText(*fields_, field);
      },
      TextErrors::kReported);
  // Placed after the reported block so that its early returns also bring the members and Next in
  // line with the boxes.
  TakeChoices();
}

// Both lower boxes are cleared before the query, so no table or field of the former source stays
// on offer if listing fails.
void CWizOdbc::OnSelchangeComboOdbc() {
  tables_->clear();
  fields_->clear();
  RunReported(
      "CWizOdbc::OnSelchangeComboOdbc()",
      [&] {
        auto list = CreateList<ITableLists>(CLSID_TableListsObj, "TableListsObj", __LINE__);
        ThrowIfFailed(list->Init(Bstr(sources_->currentText().toStdString()), Bstr(Login().toStdString()),
                                 Bstr(Password().toStdString())));
        Fill(*tables_, Names(*list.Get()));
      },
      TextErrors::kReported);
  TakeChoices();
}

// Works like the source handler one level down, passing the table's text along with the source and
// logon.
void CWizOdbc::OnSelchangeComboTables() {
  fields_->clear();
  RunReported(
      "CWizOdbc::OnSelchangeComboTables()",
      [&] {
        auto list = CreateList<IColumnLists>(CLSID_ColumnListsObj, "ColumnListsObj", __LINE__);
        ThrowIfFailed(list->Init(Bstr(sources_->currentText().toStdString()),
                                 Bstr(tables_->currentText().toStdString()), Bstr(Login().toStdString()),
                                 Bstr(Password().toStdString())));
        std::vector<QString> texts;
        const LONG count = ValueOf(*list.Get(), &IColumnLists::get_Count);
        for (LONG i = 0; i < count; ++i) {
          auto column = ItemOf<IColumnList>(*list.Get(), i);
          // A table with an integer key and a text column offers only the text column. Other
          // columns can still be typed.
          if (IsTextColumnType(ValueOf(*column.Get(), &IColumnList::get_Type)))
            texts.push_back(Qs(TextOf(*column.Get(), &IColumnList::get_Name)));
        }
        Fill(*fields_, std::move(texts));
      },
      TextErrors::kReported);
  TakeChoices();
}

// Starts the administrator program without waiting for it. The names listed so far are kept so
// that InitOdbcPage can tell which source was added.
void CWizOdbc::OnCreateDataSource() {
  const std::string program = CImportRules::FindOdbcAdministrator();
  if (program.empty()) {
    QMessageBox::warning(this, QStringLiteral("ODBC Installer Error"), Qs(CImportRules::NoOdbcAdministratorText()));
    return;
  }
  std::vector<std::string> listed = ItemTexts(*sources_);
  // The program is its own window: the list is read again when the user
  // comes back to the wizard.
  if (!QProcess::startDetached(Qs(program), {})) {
    ShowPlainBox(this, QMessageBox::Warning, QStringLiteral("ODBC Installer Error"),
                 QStringLiteral("Can't start ") + Qs(program));
    return;
  }
  // Set only once the program has started, so a failed start leaves no refresh pending. Pressing
  // Create again replaces the names, and Qt does not install the same filter twice.
  beforeCreate_ = std::move(listed);
  window()->installEventFilter(this);
}

// Runs the pending refresh once, at the first activation of the wizard's window after Create. The
// event itself is passed on to the base class.
bool CWizOdbc::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate && watched == window() && beforeCreate_) {
    // The filter and beforeCreate_ are both given up before the refresh. A message box closed
    // during it would activate the window again and could otherwise start a second refresh.
    window()->removeEventFilter(this);
    const std::vector<std::string> previous = std::move(*beforeCreate_);
    beforeCreate_.reset();
    InitOdbcPage(previous);
  }
  return CWizardPage::eventFilter(watched, event);
}

// Needs a CMasterImportDlg as its wizard, since the cast result is used unchecked. The buttons
// belong to the shared frame, so their text and state are set at each visit.
void CWizOdbc::OnSetActive() {
  auto* frame = qobject_cast<CMasterImportDlg*>(Wizard());
  frame->SetTitle(caption_);
  frame->SetNextText(Qs(LoadResString(str::kRunImport)));
  frame->ShowNext(true);
  frame->ShowStop(false);
  TakeChoices();
}

int CWizOdbc::OnWizardNext() { return CDlgCondition::kPageId; }

// Names the source page explicitly because the files page comes between the two in list order.
int CWizOdbc::OnWizardBack() { return CWizSource::kPageId; }

void CWizOdbc::TakeChoices() {
  dataSource_ = sources_->currentText();
  table_ = tables_->currentText();
  field_ = fields_->currentText();
  ApplyRunImportRule();
}

void CWizOdbc::ApplyRunImportRule() {
  // All three texts are needed: a source and a table with an empty field keep Next off. Login and
  // password do not count, as a source may need neither.
  if (Wizard()) Wizard()->EnableNext(!dataSource_.isEmpty() && !table_.isEmpty() && !field_.isEmpty());
}

// These getters give an empty string until OnInitDialog has made the controls.
QString CWizOdbc::DataSource() const { return sources_ ? sources_->currentText() : QString(); }
QString CWizOdbc::Table() const { return tables_ ? tables_->currentText() : QString(); }
QString CWizOdbc::Field() const { return fields_ ? fields_->currentText() : QString(); }
QString CWizOdbc::Login() const { return login_ ? login_->text() : QString(); }
QString CWizOdbc::Password() const { return password_ ? password_->text() : QString(); }

void CWizOdbc::OnDestroyPage() {
  CRegistrySettings options(settings::kKeyOptions);
  // The temporary UTF-8 buffer lives until the end of the statement, so the pointer is valid for
  // the whole call.
  options.SetString(Login().toUtf8().constData(), settings::kImportLogin);
  options.SetString(DataSource().toUtf8().constData(), settings::kImportOdbcSource);
  options.SetString(Table().toUtf8().constData(), settings::kImportTable);
  options.SetString(Field().toUtf8().constData(), settings::kImportField);
  // The password is asked each time; one an older version kept is wiped.
  if (*options.GetString(settings::kImportPwd)) options.SetString("", settings::kImportPwd);
}

void CWizOdbc::keyPressEvent(QKeyEvent* event) {
  // Returning without ignoring the event leaves it accepted, so a parent dialog does not take
  // Enter as its default button or Escape as cancel.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) return;
  CWizardPage::keyPressEvent(event);
}
