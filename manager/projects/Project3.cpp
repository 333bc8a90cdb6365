/*
 * Lists a project's POP3 mailboxes and lets the user add, edit and remove them. Mailbox records
 * are turned into Pop3Account values for the dialog and the list, and written back when the dialog
 * is accepted. Each row carries its mailbox's item number, which is used as the position in the
 * project's collection and can differ from the row's index. Changes go straight into that
 * collection with marks for new, edited and deleted records; nothing here stores them.
 */
#include "manager/projects/Project3.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/projects/PageOperation.h"
#include "manager/projects/Pop3AccountDlg.h"
#include "manager/projects/RecordValues.h"

namespace {

Pop3Account AccountOf(IEmail& mailbox) {
  Pop3Account account;
  account.email = TextOf(mailbox, &IEmail::get_Email);
  account.server = TextOf(mailbox, &IEmail::get_POPServer);
  account.account = TextOf(mailbox, &IEmail::get_POPLogin);
  account.password = TextOf(mailbox, &IEmail::get_POPPwd);
  // The port comes as a signed 16-bit number, so 40000 is read as -25536; the cast to USHORT gives
  // 40000 back.
  account.port = static_cast<USHORT>(ValueOf<SHORT>(mailbox, &IEmail::get_POPPort));
  account.ssl = ValueOf<LONG>(mailbox, &IEmail::get_Ssl) != 0;
  return account;
}

void WriteAccount(IEmail& mailbox, const Pop3Account& account) {
  SetText(mailbox, &IEmail::put_Email, account.email);
  SetText(mailbox, &IEmail::put_POPLogin, account.account);
  SetText(mailbox, &IEmail::put_POPPwd, account.password);
  SetText(mailbox, &IEmail::put_POPServer, account.server);
  SetValue(mailbox, &IEmail::put_POPPort, account.port);
  SetValue(mailbox, &IEmail::put_Ssl, account.ssl ? 1 : 0);
}

// A row of -1 appends, while 0 or more rewrites that row in place. The password is not among the
// texts shown.
RowText3 RowOf(const Pop3Account& account, LONG item, int row) {
  RowText3 texts;
  texts.update = row >= 0;
  texts.texts = {account.email, account.server, account.account};
  texts.itemData = static_cast<DWORD>(item);
  texts.row = row;
  return texts;
}

}  // namespace

CProject3::CProject3(IProject& project, QWidget* parent)
    : QWidget(parent),
      project_(&project),
      list_(new CRecordListCtrl(this)),
      add_(new QPushButton(this)),
      edit_(new QPushButton(this)),
      remove_(new QPushButton(this)) {
  setObjectName(QStringLiteral("Project3"));
  BuildControls();
}

void CProject3::BuildControls() {
  auto* title = new QLabel(QStringLiteral("POP3 setup for current project"), this);
  title->setObjectName(QStringLiteral("title"));
  SetTitleLabel(*title, title->text().toStdString());
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  list_->setObjectName(QStringLiteral("mailboxes"));
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  add_->setObjectName(QStringLiteral("add"));
  edit_->setObjectName(QStringLiteral("edit"));
  remove_->setObjectName(QStringLiteral("remove"));
  SetButtonImage(*add_, QStringLiteral(":/icons/file-plus.svg"), 0, 0, "Add", false, 16);
  SetButtonImage(*edit_, QStringLiteral(":/icons/settings.svg"), 0, 0, "Edit", false, 16);
  SetButtonImage(*remove_, QStringLiteral(":/icons/trash-2.svg"), 0, 0, "Remove", false, 16);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {add_, edit_, remove_}) buttons->addWidget(button);
  buttons->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(list_, 1);
  row->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(rule);
  layout->addLayout(row, 1);

  connect(add_, &QPushButton::clicked, this, [this] { Action(kAdd); });
  connect(edit_, &QPushButton::clicked, this, [this] { Action(kEdit); });
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { Action(kEdit); });
  connect(remove_, &QPushButton::clicked, this, &CProject3::OnDel);
}

// Throws instead of returning null, so callers dereference the result directly, always inside
// RunReported.
ComPtr<IEmails> CProject3::Mailboxes() const {
  ComPtr<IDispatch> mailboxes;
  ThrowIfFailed(project_->get_Emails(mailboxes.GetAddressOf()));
  ComPtr<IEmails> typed = QueryTo<IEmails>(mailboxes.Get());
  if (!typed) ThrowIfFailed(E_NOINTERFACE);
  return typed;
}

void CProject3::Open() {
  list_->InsertColumn(0, "E-Mail address", Qt::AlignLeft, 120);
  list_->InsertColumn(1, "Incoming mail server", Qt::AlignLeft, 120);
  list_->InsertColumn(2, "Account name", Qt::AlignLeft, 120);
  // Each column takes a third of the list's width, whatever its size.
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  LoadListColors(*list_);
  RunReported("CProject3::OnInitDialog()", [&] {
    auto mailboxes = Mailboxes();
    LONG count = 0;
    ThrowIfFailed(mailboxes->get_Count(&count));
    for (LONG i = 0; i < count; ++i) {
      auto mailbox = ItemOf<IEmail>(*mailboxes.Get(), i);
      // A mailbox marked as deleted stays in the collection but gets no row. With mailboxes 0, 1
      // and 2 and number 1 marked, rows 0 and 1 carry items 0 and 2, which is why later lookups
      // use the item data and not the row index.
      if (ValueOf<LONG>(*mailbox.Get(), &IEmail::get_Del) != 0) continue;
      list_->AddRow(RowOf(AccountOf(*mailbox.Get()), ValueOf<LONG>(*mailbox.Get(), &IEmail::get_Item), -1));
    }
  });
  if (list_->GetItemCount() > 0) list_->SelectRow(0);
}

// Adds or edits through the same dialog. For kEdit the selected mailbox is loaded into it first;
// for kAdd it starts without an account, and the record is created only after it is accepted.
void CProject3::Action(int kind) {
  const int row = list_->GetSelectionMark();
  if (kind == kEdit && row < 0) {
    QMessageBox::information(this, QString(), QStringLiteral("You don't have the selected records"));
    return;
  }
  CPop3AccountDlg dialog(this);
  ComPtr<IEmail> mailbox;
  LONG item = -1;
  // Stays false when reading the mailbox fails, so the dialog does not open on an account that was
  // never loaded.
  bool read = true;
  if (kind == kEdit) {
    read = false;
    RunReported("CProject3::Action()", [&] {
      item = static_cast<LONG>(list_->GetSelectedData());
      mailbox = ItemOf<IEmail>(*Mailboxes().Get(), item);
      dialog.SetAccount(AccountOf(*mailbox.Get()));
      read = true;
    });
  }
  // Up to here nothing has been written, so cancelling needs no undo.
  if (!read || dialog.exec() != QDialog::Accepted) return;
  RunReported("CProject3::Action(1)", [&] {
    auto mailboxes = Mailboxes();
    if (kind == kEdit) {
      // Marks the record as edited; the branch below marks a created one as new instead.
      SetValue(*mailbox.Get(), &IEmail::put_Edit, 1);
    } else {
      if (FAILED(CreateInstance(CLSID_EmailObj, &mailbox))) {
        LogCreateFailure("CreateInstance(__uuidof(EmailObj))", "Project3", __LINE__);
        return;
      }
      // The count before Add becomes the new mailbox's number: with two mailboxes, 0 and 1, it is
      // 2.
      ThrowIfFailed(mailboxes->get_Count(&item));
      SetValue(*mailbox.Get(), &IEmail::put_New, 1);
    }
    SetValue(*mailbox.Get(), &IEmail::put_Item, item);
    WriteAccount(*mailbox.Get(), dialog.GetAccount());
    // An edited mailbox is already in the collection; adding it again would list it twice.
    if (kind == kAdd) ThrowIfFailed(mailboxes->Add(mailbox.Get()));
    list_->AddRow(RowOf(dialog.GetAccount(), item, kind == kEdit ? row : -1));
  });
}

// Marks the mailbox and drops its row, but leaves the record in the collection, so the item
// numbers in the other rows stay right. The removal is still pending: ConfirmDelete settles it
// later through the FirstDel mark.
void CProject3::OnDel() {
  if (list_->GetSelectionMark() < 0) return;
  RunReported("CProject3::OnDel()", [&] {
    auto mailbox = ItemOf<IEmail>(*Mailboxes().Get(), static_cast<LONG>(list_->GetSelectedData()));
    SetValue(*mailbox.Get(), &IEmail::put_FirstDel, 1);
    SetValue(*mailbox.Get(), &IEmail::put_Del, 1);
    list_->DeleteSelected();
    if (list_->GetItemCount() > 0) list_->SelectRow(0);
  });
}

// Only the collection is told; the rows shown are not filled again here.
void CProject3::ConfirmDelete(LONG state) {
  RunReported("CProject3::ConfirmDelete()", [&] { ThrowIfFailed(Mailboxes()->ConfirmFirstDel(state)); });
}
