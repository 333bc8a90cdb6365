/*
 * Edits the general data of a project: name, start date, status and client. SetValues stores the
 * values, Open fills the lists and shows them, and CheckForOk validates the controls before
 * TakeControls copies them back to the members. Each row of the client list carries a number: a
 * code from CProjectRules for the two fixed rows, or a client's place in clients_, which
 * ChosenClient uses to fetch the client. A client created here joins both the collection and the
 * list.
 */
#include "manager/projects/Project1.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "com/OleDate.h"
#include "common/LogFile.h"
#include "manager/controls/BalloonTip.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ProjectStatusList.h"
#include "manager/controls/StringIds.h"
#include "manager/lookup/DlgClient.h"
#include "manager/projects/PageOperation.h"
#include "manager/projects/ProjectChangeFlags.h"
#include "manager/projects/ProjectRules.h"
#include "manager/projects/RecordValues.h"

namespace {

constexpr const char* kRequiredLook = "color: rgb(41,102,190); font-weight: bold";

// A date that cannot be split into parts becomes the current time, so the date box has a valid
// value to show.
QDateTime ToDateTime(DATE date) {
  auto parts = DateToParts(date);
  if (!parts) return QDateTime::currentDateTime();
  return QDateTime(QDate(parts->year, parts->month, parts->day), QTime(parts->hour, parts->minute, parts->second));
}

// Works in whole seconds, so a fraction of a second in the project's date is lost on the way
// through the control. Parts that make no valid date give the current time.
DATE FromDateTime(const QDateTime& value) {
  const QDate d = value.date();
  const QTime t = value.time();
  return DateFromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()).value_or(DateNow());
}

}  // namespace

CProject1::CProject1(QWidget* parent)
    : QWidget(parent),
      start_(DateNow()),
      nameEdit_(new QLineEdit(this)),
      dateEdit_(new QDateTimeEdit(this)),
      statusList_(new QComboBox(this)),
      clientList_(new QComboBox(this)) {
  setObjectName(QStringLiteral("Project1"));
  // When this fails, clients_ stays empty: the list then offers only its two fixed rows, and
  // ChosenClient returns nothing.
  if (FAILED(CreateInstance(CLSID_ClientsObj, &clients_)) && g_pLogFile)
    g_pLogFile->WriteError("Error m_pIClients.CreateInstance(__uuidof(ClientsObj))");
  BuildControls();
}

void CProject1::BuildControls() {
  auto* title = new QLabel(QStringLiteral("General setup for any project"), this);
  title->setObjectName(QStringLiteral("title"));
  SetTitleLabel(*title, title->text().toStdString());
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  auto* nameLabel = new QLabel(QString::fromStdString(FormatRequiredLabel("Name")), this);
  auto* note = new QLabel(QString::fromStdString(LoadResString(str::kRequiredFieldsNote)), this);
  for (QLabel* label : {nameLabel, note}) label->setStyleSheet(kRequiredLook);
  nameEdit_->setObjectName(QStringLiteral("name"));
  nameEdit_->setMaxLength(static_cast<int>(CProjectRules::kNameLimit));
  dateEdit_->setObjectName(QStringLiteral("date"));
  dateEdit_->setDisplayFormat(QStringLiteral("dddd, MMMM dd, yyyy"));
  dateEdit_->setCalendarPopup(true);
  statusList_->setObjectName(QStringLiteral("status"));
  clientList_->setObjectName(QStringLiteral("client"));

  auto* form = new QFormLayout;
  form->addRow(nameLabel, nameEdit_);
  form->addRow(tr("Date:"), dateEdit_);
  form->addRow(tr("Status:"), statusList_);
  form->addRow(tr("Client:"), clientList_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(rule);
  layout->addLayout(form);
  layout->addStretch();
  layout->addWidget(note);

  // textChanged also fires for texts set by code, so NameChanged follows ShowMembers and
  // TakeControls as well as typing.
  connect(nameEdit_, &QLineEdit::textChanged, this, &CProject1::NameChanged);
  // activated comes only from a choice by the user. Selecting a row in code, as FillClients does,
  // cannot open the new-client dialog.
  connect(clientList_, &QComboBox::activated, this, [this] { OnSelchangeComboClient(); });
}

// Only the members change here; the controls follow at the next Open.
void CProject1::SetValues(const std::string& name, DATE start, SHORT status, LONG clientId) {
  name_ = name;
  start_ = start;
  status_ = status;
  clientId_ = clientId;
}

// The lists come first because ShowMembers looks up the status among the rows that FillStatuses
// adds, and FillClients selects the client by clientId_.
void CProject1::Open() {
  FillStatuses();
  FillClients();
  ShowMembers();
}

void CProject1::FillStatuses() {
  CProjectStatusList statuses;
  statusList_->clear();
  for (int i = 0; i < statuses.GetCount(); ++i) {
    const SHORT code = statuses.GetCode(i);
    // The row carries the status code and not its position, since ShowMembers searches by code and
    // TakeControls reads it back.
    statusList_->addItem(QString::fromStdString(statuses.GetName(code)), code);
  }
}

void CProject1::FillClients() {
  clientList_->clear();
  clientList_->addItem(QStringLiteral("Non client"), CProjectRules::kNoClient);
  clientList_->addItem(QStringLiteral("Create new client"), CProjectRules::kCreateClient);
  // Row 0, "Non client", stays chosen when the project has no client or its client is not found.
  int chosen = 0;
  RunReported("CProject1::FillClients()", [&] {
    if (!clients_) return;
    ThrowIfFailed(clients_->Init());
    LONG count = 0;
    ThrowIfFailed(clients_->get_Count(&count));
    for (LONG i = 0; i < count; ++i) {
      auto client = ItemOf<IClient>(*clients_.Get(), i);
      clientList_->addItem(QString::fromStdString(TextOf(*client.Get(), &IClient::get_Name)),
                           static_cast<int>(ValueOf<LONG>(*client.Get(), &IClient::get_Item)));
      // The project knows its client by id, while the row's data is the client's item number. The
      // row just added is the last one: with two fixed rows, the client at index 3 sits in row 5.
      if (clientId_ > 0 && ValueOf<LONG>(*client.Get(), &IClient::get_Id) == clientId_)
        chosen = clientList_->count() - 1;
    }
  });
  // Stands outside the reported block, so a row is selected even when loading the clients failed.
  clientList_->setCurrentIndex(chosen);
}

void CProject1::OnSelchangeComboClient() {
  if (clientList_->currentIndex() < 0 || clientList_->currentData().toInt() != CProjectRules::kCreateClient) return;
  CDlgClient dialog(QStringLiteral("Add : Clients"), this);
  if (dialog.exec() != QDialog::Accepted) return;
  std::string name;
  std::string additional;
  dialog.GetValues(name, additional);
  RunReported("CProject1::OnSelchangeComboClient()", [&] {
    if (!clients_) return;
    LONG n = 0;
    // The count before Add serves as the new client's place: with 4 clients at 0 to 3 it gets 4.
    // The same number goes into the record and the list row, so ChosenClient can find the client
    // later.
    ThrowIfFailed(clients_->get_Count(&n));
    ComPtr<IClient> client;
    if (FAILED(CreateInstance(CLSID_ClientObj, &client))) {
      if (g_pLogFile)
        g_pLogFile->WriteError(
            "Error in void CFormClients::OnAdd() for m_pIClient.CreateInstance(__uuidof(ClientObj))");
      return;
    }
    g_bClientsChanged = true;
    SetText(*client.Get(), &IClient::put_Name, name);
    SetText(*client.Get(), &IClient::put_Additional, additional);
    SetValue(*client.Get(), &IClient::put_DateRecord, DateNow());
    SetValue(*client.Get(), &IClient::put_New, 1);
    SetValue(*client.Get(), &IClient::put_Item, n);
    ThrowIfFailed(clients_->Add(client.Get()));
    // The row is added only after Add succeeded, so a failed one leaves no entry that points to a
    // missing client.
    clientList_->addItem(QString::fromStdString(name), static_cast<int>(n));
    clientList_->setCurrentIndex(clientList_->count() - 1);
  });
}

void CProject1::ShowMembers() {
  nameEdit_->setText(QString::fromStdString(name_));
  dateEdit_->setDateTime(ToDateTime(start_));
  // A status that is not in the list gives -1 and leaves nothing selected, and CheckForOk then
  // asks for one.
  statusList_->setCurrentIndex(statusList_->findData(status_));
}

void CProject1::TakeControls() {
  name_ = CProjectRules::StoredName(nameEdit_->text().toStdString());
  // The time of day stays the one the project had.
  const QDateTime kept = ToDateTime(start_);
  // A project starting on 3 May at 14:30 and moved to 5 May starts on 5 May at 14:30. The box
  // displays no time, so only its date is taken.
  start_ = FromDateTime(QDateTime(dateEdit_->date(), kept.time()));
  // Without a selected row the earlier choice is kept.
  if (clientList_->currentIndex() >= 0) clientChoice_ = clientList_->currentData().toInt();
  clientName_ = CProjectRules::ClientNameFor(clientChoice_, clientList_->currentText().toStdString());
  if (statusList_->currentIndex() >= 0) status_ = static_cast<SHORT>(statusList_->currentData().toInt());
  // Shows the name as StoredName returned it, so the box and the member agree.
  nameEdit_->setText(QString::fromStdString(name_));
}

// The members change only after both checks pass; a refusal leaves them as they were and puts the
// focus on the control to correct.
bool CProject1::CheckForOk(CBalloonTip& balloon) {
  if (!CProjectRules::HasName(nameEdit_->text().toStdString())) {
    balloon.ShowRequired(nameEdit_, "Name");
    nameEdit_->setFocus();
    return false;
  }
  if (statusList_->currentIndex() < 0) {
    QMessageBox::information(this, QString(), QStringLiteral("You should specify status project"));
    statusList_->setFocus();
    return false;
  }
  TakeControls();
  return true;
}

// A choice below zero is no place in clients_, so the result is then an empty pointer, which the
// caller has to test for.
ComPtr<IClient> CProject1::ChosenClient() const {
  if (clientChoice_ < 0 || !clients_) return {};
  return ItemOf<IClient>(*clients_.Get(), clientChoice_);
}
