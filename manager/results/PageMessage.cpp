/*
 * Lists one candidate's messages or notes, depending on the mode, shows the text of the selected
 * one, and sends, answers and forwards them. Init loads the collection and adds a row for each
 * message MessageListing admits; the row's item data is the message's index in the collection, by
 * which SelectedMessage finds the record again. Selecting a row leads to ShowSelectedMessage,
 * which may also mark the message read. After sending, a filed message is appended in place, while
 * others cause a reload only if they concern the user. The loading_ flag and lastShown_ keep
 * selection signals from showing a message too early or twice.
 */
#include "manager/results/PageMessage.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/StringIds.h"
#include "manager/projects/DlgSendMessage.h"
#include "manager/results/MessageActionsPanel.h"
#include "manager/results/MessageListing.h"
#include "manager/results/ResultSelection.h"

namespace {

constexpr int kPanelHeight = 60;

QString Qs(const std::string& text) { return QString::fromStdString(text); }

void LogError(const std::string& text) {
  if (g_pLogFile) g_pLogFile->WriteError(text);
}

// A COM error is shown; anything else is only logged with the text.
template <class Handler>
void Logged(const std::string& unknown, Handler&& handler) {
  try {
    handler();
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    LogError(unknown);
  }
}

// Copies the fields into a plain struct, so that the listing rules need no COM. A getter that
// fails throws, so no half-filled message is returned.
MessageListing::Message FieldsOf(IMessage& record) {
  MessageListing::Message message;
  Bstr from, subject;
  ThrowIfFailed(record.get_Archive(&message.archive));
  ThrowIfFailed(record.get_ToId(&message.toId));
  ThrowIfFailed(record.get_Read(&message.read));
  ThrowIfFailed(record.get_DateRecord(&message.date));
  ThrowIfFailed(record.get_FromName(&from));
  ThrowIfFailed(record.get_Subject(&subject));
  message.fromName = from.str();
  message.subject = subject.str();
  return message;
}

// The body is not part of MessageListing::Message; it is read only when a message is shown or
// forwarded.
std::string TextOf(IMessage& record) {
  Bstr text;
  ThrowIfFailed(record.get_Text(&text));
  return text.str();
}

}  // namespace

CPageMessage::CPageMessage(int mode, CResultSelection& selection, QWidget* parent)
    : QWidget(parent), mode_(mode), selection_(selection) {
  setObjectName(mode == kNotes ? "PageNotes" : "PageMessages");
  // A failure is only logged and the page is still built. The methods that use the collection then
  // find it null, and Init reports that as an error for each candidate.
  if (FAILED(CreateInstance(CLSID_MessagesObj, &messages_)))
    LogError(MessageText(Msg::FailedFunctionReinstall, "CreateInstance(__uuidof(MessagesObj))", "PageMessage", 32));
  BuildControls();
}

CPageMessage::~CPageMessage() { balloon_.Hide(); }

void CPageMessage::BuildControls() {
  list_ = new CRecordListCtrl;
  list_->setObjectName("messages");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  text_ = new QPlainTextEdit;
  text_->setObjectName("text");
  text_->setReadOnly(true);
  panel_ = new CMessageActionsPanel;
  panel_->setFixedHeight(kPanelHeight);
  InsertColumns();
  // The notes page uses the same panel with Send renamed. Reply and Forward are hidden and not
  // removed, because UpdateButtons and EnableForward still address them.
  if (mode_ == kNotes) {
    QPushButton* first = panel_->Button(CMessageActionsPanel::kSend);
    first->setText(Qs(LoadResString(str::kCreateNewNote)));
    first->setToolTip(first->text());
    panel_->Button(CMessageActionsPanel::kForward)->hide();
    panel_->Button(CMessageActionsPanel::kReply)->hide();
  } else {
    panel_->Button(CMessageActionsPanel::kSend)->setText(Qs(LoadResString(str::kSend)));
  }
  list_->m_bColorRows = true;
  LoadListColors(*list_);

  // The list takes the upper half, the text the rest above the buttons.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(list_, 1);
  layout->addWidget(text_, 1);
  layout->addWidget(panel_);

  connect(panel_, &CActionsPanel::Message, this, &CPageMessage::OnPanelMessage);
  // A click on another row fires both this and currentRowChanged; lastShown_ makes the second call
  // stop before it reloads the text. Moving by keyboard fires only the other one.
  connect(list_, &QAbstractItemView::clicked, this, [this] { ShowSelectedMessage(); });
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    // While Init fills the list, rows become current before the page is ready; Init shows the
    // selected message itself at the end.
    if (!loading_ && current.isValid()) ShowSelectedMessage();
  });
  connect(list_, &QWidget::customContextMenuRequested, this, &CPageMessage::OnContextMenu);
}

// The columns must match MessageListing::RowTexts: four texts for messages, three for notes.
void CPageMessage::InsertColumns() {
  list_->InsertColumn(0, "", Qt::AlignLeft, 30);
  list_->InsertColumn(1, "Date", Qt::AlignLeft, 80);
  if (mode_ == kMessages) {
    list_->InsertColumn(2, LoadResString(str::kFrom), Qt::AlignLeft, 120);
    list_->InsertColumn(3, LoadResString(str::kSubject), Qt::AlignLeft, 400);
  } else {
    list_->InsertColumn(2, LoadResString(str::kTitleColumn), Qt::AlignLeft, 600);
  }
}

void CPageMessage::OnPanelMessage(int message) {
  if (message == CMessageActionsPanel::kSend) OnSendmes();
  if (message == CMessageActionsPanel::kReply) OnReply();
  if (message == CMessageActionsPanel::kForward) OnForward();
}

int CPageMessage::RowCount() const { return list_->GetItemCount(); }

void CPageMessage::Init(ComPtr<ICandidate> candidate, LONG messageId) {
  list_->DeleteAllRows();
  text_->clear();
  // Any id below 1 means no candidate to OnSendmes, so nothing can be sent from an emptied page.
  candidateId_ = -1;
  loading_ = true;
  // Item numbers start again with each candidate, so without this reset a message with the same
  // number as the last one shown would be taken as shown already.
  lastShown_ = -1;
  if (!candidate) {
    loading_ = false;
    UpdateButtons();
    return;
  }
  Logged("Unknown error in CPageMessage::Init()", [&] {
    // Raised as a COM failure, so that it takes the same way out as a failed call.
    if (!messages_) ThrowIfFailed(E_POINTER);
    int selectRow = 0;
    const LONG user = gc_user.GetUserId();
    // Stored before the messages are loaded, so that a note can still be written for this
    // candidate when loading them fails.
    ThrowIfFailed(candidate->get_Id(&candidateId_));
    ThrowIfFailed(messages_->InitCandidate(candidateId_));
    LONG count = 0;
    ThrowIfFailed(messages_->get_Count(&count));
    for (LONG i = 0; i < count; ++i) {
      ComPtr<IMessage> record = ItemOf<IMessage>(*messages_.Get(), i);
      if (!MessageListing::IsListed(mode_, FieldsOf(*record.Get()), user)) continue;
      LONG item = 0, id = 0;
      ThrowIfFailed(record->get_Item(&item));
      ThrowIfFailed(record->get_Id(&id));
      // Rows are appended, so the count before adding is the new row's index: of records 0, 1 and
      // 2 with 1 not listed, record 2 lands in row 1. If no id matches, row 0 is selected.
      if (id == messageId) selectRow = RowCount();
      AppendRow(*record.Get(), item, true);
    }
    if (RowCount() > 0) list_->SelectRow(selectRow);
    // Called directly because loading_ silences the selection signal. With no rows it just brings
    // the buttons up to date.
    ShowSelectedMessage();
  });
  FitLastColumn();
  // Outside the handler, so that it also runs after an error; otherwise keyboard selection would
  // show nothing until the next Init.
  loading_ = false;
}

void CPageMessage::AppendRow(IMessage& record, LONG item, bool markUnread) {
  MessageListing::Message message = FieldsOf(record);
  // Changes the copy only, to leave out the "new" marker; the record keeps its own flag.
  if (!markUnread) message.read = 1;
  const std::vector<std::string> texts = MessageListing::RowTexts(mode_, message);
  const auto data = static_cast<DWORD>(item);
  if (mode_ == kMessages)
    list_->AddRow(RowText4{false, {texts[0], texts[1], texts[2], texts[3]}, data});
  else
    list_->AddRow(RowText3{false, {texts[0], texts[1], texts[2]}, data});
}

// Looks at the nearest tab widget above this page and accepts a current page of this class in
// either mode.
bool CPageMessage::MessagePageInFront() const {
  for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) return qobject_cast<CPageMessage*>(tabs->currentWidget());
  }
  // A page outside a tab window is in front while it shows.
  return isVisible();
}

// Null without a collection, without a selection, or when the row's item number lies outside the
// collection, so callers must check. Item data is stored unsigned; the cast back can give a
// negative number, which is rejected too.
ComPtr<IMessage> CPageMessage::SelectedMessage() const {
  const int mark = list_->GetSelectionMark();
  if (!messages_ || mark < 0) return nullptr;
  const auto item = static_cast<LONG>(list_->GetItemData(mark));
  LONG count = 0;
  ThrowIfFailed(messages_->get_Count(&count));
  if (item < 0 || item >= count) return nullptr;
  return ItemOf<IMessage>(*messages_.Get(), item);
}

void CPageMessage::ShowSelectedMessage() {
  const bool inFront = MessagePageInFront();
  // Comes before the early returns, so that the buttons also follow an empty selection or a
  // message already shown.
  UpdateButtons();
  const int mark = list_->GetSelectionMark();
  if (!messages_ || mark < 0) return;
  const auto item = static_cast<LONG>(list_->GetItemData(mark));
  if (item < 0 || item == lastShown_) return;
  try {
    if (ComPtr<IMessage> record = SelectedMessage()) {
      text_->setPlainText(Qs(TextOf(*record.Get())));
      LONG read = 0, id = 0;
      ThrowIfFailed(record->get_Read(&read));
      // Init gets here while another tab is in front as well, and a message the user has not seen
      // must stay unread for the database. The held record is changed first, then UpdateRead is
      // called with its id.
      if (inFront && read == 0) {
        ThrowIfFailed(record->put_Read(1));
        ThrowIfFailed(record->get_Id(&id));
        ThrowIfFailed(messages_->UpdateRead(id));
      }
      // The "new" marker goes whenever a message is shown.
      std::vector<std::string> texts;
      // Column 0 holds the marker and is the only one blanked; the other texts and the item number
      // go back unchanged into the same row.
      for (int column = 0; column < list_->GetColumnCount(); ++column)
        texts.push_back(column == 0 ? "" : list_->GetItemText(mark, column));
      const auto data = static_cast<DWORD>(item);
      if (mode_ == kMessages)
        list_->AddRow(RowText4{true, {texts[0], texts[1], texts[2], texts[3]}, data, mark});
      else
        list_->AddRow(RowText3{true, {texts[0], texts[1], texts[2]}, data, mark});
    }
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    LogError(MessageText(Msg::UnexpectedErrorAt, "void CPageMessage::OnClickList1(NMHDR* pNMHDR, LRESULT* pResult)",
                         "PageMessage", 413));
  }
  // Set after a failure too, so that the second signal of the same click does not report the same
  // error again.
  lastShown_ = item;
}

bool CPageMessage::EnableForward() const {
  try {
    const int mark = list_->GetSelectionMark();
    if (!messages_ || mark < 0) return false;
    const auto item = static_cast<LONG>(list_->GetItemData(mark));
    if (item < 0) return false;
    ComPtr<IMessage> record = SelectedMessage();
    // With no record there is no recipient to compare, so the answer is the state the button
    // already has.
    if (!record) {
      QPushButton* forward = panel_->Button(CMessageActionsPanel::kForward);
      return forward && forward->isEnabled();
    }
    LONG to = 0;
    ThrowIfFailed(record->get_ToId(&to));
    return MessageListing::MayAnswer(to, gc_user.GetUserId());
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CPageMessage::EnableForward()");
  }
  return false;
}

void CPageMessage::UpdateButtons() {
  // Asked once for both buttons, which saves a second read of the record and a second report if it
  // fails.
  const bool enable = EnableForward();
  panel_->Button(CMessageActionsPanel::kForward)->setEnabled(enable);
  panel_->Button(CMessageActionsPanel::kReply)->setEnabled(enable);
}

void CPageMessage::OnSendmes() {
  if (candidateId_ < 1) {
    balloon_.Hide();
    balloon_.Show(this, LoadResString(str::kAttention), LoadResString(str::kSpecifyCandidate));
    return;
  }
  try {
    CDlgSendMessage dialog(mode_, LoadResString(str::kSend), 1, 1);
    dialog.SetCandidateId(candidateId_);
    // An accepted dialog without a message leaves nothing to list either.
    if (dialog.exec() != QDialog::Accepted || !dialog.Message()) return;
    if (dialog.SendToArchive()) {
      ListFiledMessage(dialog);
    } else {
      LONG to = 0;
      ThrowIfFailed(dialog.Message()->get_ToId(&to));
      // An unread message is listed only for its recipient, so one sent to somebody else would not
      // change this user's list.
      RefreshIfMine(to);
    }
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    LogError(MessageText(Msg::UnexpectedErrorAt, "void CPageMessage::OnSendmes()", "PageMessage", 507));
  }
}

// The collection is not null here: without it Init leaves candidateId_ at -1, which stops
// OnSendmes, and SelectedMessage gives null, which stops OnForward.
void CPageMessage::ListFiledMessage(const CDlgSendMessage& dialog) {
  ComPtr<IMessage> message = dialog.Message();
  LONG count = 0;
  ThrowIfFailed(messages_->get_Count(&count));
  // The count before Add is the index the message will have: with three messages at 0 to 2 it gets
  // 3. SelectedMessage relies on this number.
  ThrowIfFailed(message->put_Item(count));
  ThrowIfFailed(messages_->Add(message.Get()));
  // Its text is shown here; selecting its new row shows nothing more.
  lastShown_ = count;
  AppendRow(*message.Get(), count, false);
  text_->setPlainText(Qs(TextOf(*message.Get())));
  UpdateButtons();
}

void CPageMessage::OnReply() {
  Logged("Unknown error in CPageMessage::OnReply()", [&] {
    // Read before the dialog opens, so that recipient and subject belong to the message selected
    // when the command was given.
    ComPtr<IMessage> selected = SelectedMessage();
    if (!selected) return;
    LONG from = 0, to = 0;
    Bstr subject;
    ThrowIfFailed(selected->get_FromId(&from));
    ThrowIfFailed(selected->get_ToId(&to));
    ThrowIfFailed(selected->get_Subject(&subject));
    CDlgSendMessage dialog(mode_, "Reply ", 0, 0);
    // The prefix is added without looking for an earlier one: "Re: Offer" becomes "Re: Re: Offer".
    dialog.SetSubject("Re: " + subject.str());
    dialog.SetRecipientId(from);
    dialog.SetCandidateId(candidateId_);
    dialog.SetFocusText(true);
    // This is the recipient of the answered message, not of the reply, which goes to its sender.
    if (dialog.exec() == QDialog::Accepted) RefreshIfMine(to);
  });
}

void CPageMessage::OnForward() {
  Logged("Unknown error in CPageMessage::OnForward()", [&] {
    ComPtr<IMessage> selected = SelectedMessage();
    if (!selected) return;
    LONG to = 0;
    Bstr subject;
    ThrowIfFailed(selected->get_ToId(&to));
    ThrowIfFailed(selected->get_Subject(&subject));
    CDlgSendMessage dialog(mode_, "Forward ", 1, 0);
    dialog.SetSubject("Fw: " + subject.str());
    // A forwarded message takes the text along but gets no recipient here, unlike a reply.
    dialog.SetText(TextOf(*selected.Get()));
    dialog.SetCandidateId(candidateId_);
    if (dialog.exec() != QDialog::Accepted) return;
    // A filed copy becomes a row at once; otherwise the list is reloaded if the forwarded message
    // was addressed to the user.
    if (dialog.SendToArchive() && dialog.Message())
      ListFiledMessage(dialog);
    else
      RefreshIfMine(to);
  });
}

void CPageMessage::RefreshIfMine(LONG recipientId) {
  if (recipientId == gc_user.GetUserId()) selection_.RefreshMessages();
}

void CPageMessage::Refresh() {
  if (mode_ == kMessages)
    selection_.RefreshMessages();
  else
    Init(selection_.SelectedCandidate(), 0);
}

void CPageMessage::OnContextMenu(const QPoint& position) {
  // Brought up to date first, because EnableForward can fall back on the Forward button's state.
  UpdateButtons();
  QMenu menu(this);
  if (mode_ == kMessages) {
    menu.addAction("Send Message", this, &CPageMessage::OnSendmes);
    menu.addSeparator();
    menu.addAction("Forward", this, &CPageMessage::OnForward)->setEnabled(EnableForward());
    menu.addAction("Reply to Sender", this, &CPageMessage::OnReply)->setEnabled(EnableForward());
  } else {
    menu.addAction(Qs(LoadResString(str::kCreateNewNote)), this, &CPageMessage::OnSendmes);
  }
  menu.addSeparator();
  menu.addAction("Refresh", this, &CPageMessage::Refresh);
  // The list reports the position in viewport coordinates, so the viewport and not the list has to
  // map it.
  menu.exec(list_->viewport()->mapToGlobal(position));
}

// Gives the last column what the others leave: on the notes page, 30 + 80 in a viewport of 500
// leaves 390. A viewport of 130 would leave 20, so the minimum of 40 applies and the list scrolls
// sideways.
void CPageMessage::FitLastColumn() {
  const int last = list_->GetColumnCount() - 1;
  int before = 0;
  for (int column = 0; column < last; ++column) before += list_->columnWidth(column);
  // The viewport already leaves out a shown scroll bar.
  list_->setColumnWidth(last, std::max(40, list_->viewport()->width() - before));
}

void CPageMessage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitLastColumn();
}

// The early return leaves the event accepted, so Qt does not offer the key to the parent widget.
void CPageMessage::keyPressEvent(QKeyEvent* event) {
  // Enter never closes or activates anything on this page.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QWidget::keyPressEvent(event);
}
