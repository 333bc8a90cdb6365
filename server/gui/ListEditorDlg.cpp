/*
 * Edits a list file's entries in memory and writes the file only when the dialog closes with
 * changes to keep. The constructor reads the file into entries_; each button handler changes
 * entries_ first and then rebuilds the list widget from it, so a widget row is also a position in
 * entries_. OK, and Yes on cancelling, go through SaveIfChanged, and a failed write keeps the
 * dialog open.
 */
#include "server/gui/ListEditorDlg.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "server/engine/ServerSettings.h"
#include "server/gui/DialogHeader.h"
#include "server/gui/ItemEditDlg.h"
#include "server/gui/SettingsChecks.h"
#include "ui/PlainText.h"

namespace {

const QString kCaption = QStringLiteral("Hirobe Setup");

QFrame* Separator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // Add, Edit or Remove instead of OK.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// FilePath() is called while the members are being initialised, so folder_ and fileName_ must stay
// declared before entries_ in the class.
CListEditorDlg::CListEditorDlg(const QString& title, const QString& description, const QString& fileName,
                               const QString& programFolder, QWidget* parent)
    : QDialog(parent),
      folder_(programFolder.toStdString()),
      fileName_(fileName.toStdString()),
      entries_(CListEntries::FromLines(CServerSettings::ReadListLines(FilePath().toStdString()))),
      list_(new QListWidget(this)),
      edit_(Button(QStringLiteral("Edit"), "editButton", this)),
      remove_(Button(QStringLiteral("Remove"), "removeButton", this)) {
  setObjectName(QStringLiteral("ListEditorDlg"));
  setWindowTitle(kCaption);
  list_->setObjectName(QStringLiteral("entryList"));
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPushButton* add = Button(QStringLiteral("Add"), "addButton", this);
  connect(add, &QPushButton::clicked, this, &CListEditorDlg::OnAdd);
  connect(edit_, &QPushButton::clicked, this, &CListEditorDlg::OnEdit);
  connect(remove_, &QPushButton::clicked, this, &CListEditorDlg::OnRemove);
  // The item sent by the signal is dropped; OnEdit works on the current row, which the first click
  // has already set.
  connect(list_, &QListWidget::itemDoubleClicked, this, &CListEditorDlg::OnEdit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CListEditorDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CListEditorDlg::reject);

  auto* side = new QVBoxLayout;
  side->addWidget(add);
  side->addWidget(edit_);
  side->addWidget(remove_);
  side->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(list_, 1);
  middle->addLayout(side);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 6, 12, 0);
  body->addWidget(Separator(this));
  body->addLayout(middle, 1);
  body->addWidget(Separator(this));
  body->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 10);
  layout->addWidget(new CDialogHeader(title, description, this));
  layout->addLayout(body, 1);
  resize(400, 340);

  // With -1 no row is made current, and OnEdit and OnRemove return at once while that is so.
  ShowEntries(-1);
  remove_->setEnabled(!entries_.Entries().isEmpty());
}

void CListEditorDlg::ShowEntries(int selected) {
  // Clearing loses the current row, so callers pass in the position that entries_ returned for the
  // selection.
  list_->clear();
  list_->addItems(entries_.Entries());
  if (selected >= 0) {
    list_->setCurrentRow(selected);
    list_->setFocus();
  }
}

void CListEditorDlg::OnAdd() {
  QString text;
  CItemEditDlg item(QStringLiteral("Add Item"), text, this);
  if (item.exec() != QDialog::Accepted) return;
  ShowEntries(entries_.Add(text));
  edit_->setEnabled(true);
  remove_->setEnabled(true);
}

void CListEditorDlg::OnEdit() {
  const int row = list_->currentRow();
  if (row < 0) return;
  QString text = entries_.Entries().at(row);
  CItemEditDlg item(QStringLiteral("Edit Item"), text, this);
  if (item.exec() != QDialog::Accepted) return;
  // The returned row can differ from the edited one: if the new text equals another entry, that
  // entry is selected.
  ShowEntries(entries_.Edit(row, text));
}

void CListEditorDlg::OnRemove() {
  const int row = list_->currentRow();
  if (row < 0) return;
  const int selected = entries_.Remove(row);
  ShowEntries(selected);
  // row was in range, so a negative result means the last entry is gone. OnAdd enables both
  // buttons again.
  if (selected < 0) {
    edit_->setEnabled(false);
    remove_->setEnabled(false);
  }
}

bool CListEditorDlg::SaveIfChanged() {
  // An unchanged list counts as saved, so OK closes the dialog without touching the file.
  if (!entries_.IsChanged()) return true;
  if (CServerSettings::WriteTextFile(folder_, fileName_, entries_.FileText()) == 0) return true;
  ShowPlainBox(this, QMessageBox::Warning, kCaption, CSettingsChecks::WriteFailureMessage(FilePath()));
  return false;
}

void CListEditorDlg::accept() {
  if (SaveIfChanged()) QDialog::accept();
}

// Escape and the window's close button arrive here too, not only Cancel.
void CListEditorDlg::reject() {
  if (!entries_.IsChanged()) {
    QDialog::reject();
    return;
  }
  switch (QMessageBox::question(this, kCaption, QStringLiteral("Would you like to save changes?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      // The base class is called directly: entries_ stays marked as changed after a save, so this
      // class's accept() would write the file a second time.
      if (SaveIfChanged()) QDialog::accept();
      break;
    case QMessageBox::No:
      QDialog::reject();
      break;
    default:
      break;
  }
}
