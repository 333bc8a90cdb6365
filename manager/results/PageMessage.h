#pragma once
// CPageMessage: a result form tab listing the shown candidate's internal
// messages (mode 0) or notes (mode 1), with new, reply and forward.
//
// The rows carry the message's position in the page's messages collection.
// A message is marked read when it is shown while one of the message pages
// is in front.

#include <QWidget>

#include "flow/NLFlow.h"
#include "manager/controls/BalloonTip.h"

class CDlgSendMessage;
class CMessageActionsPanel;
class CRecordListCtrl;
class CResultSelection;
class QPlainTextEdit;

class CPageMessage : public QWidget {
  Q_OBJECT

 public:
  enum Mode { kMessages = 0, kNotes = 1 };
  CPageMessage(int mode, CResultSelection& selection, QWidget* parent = nullptr);
  ~CPageMessage() override;

  // Loads the page for a candidate (null: empties it) and selects the
  // message with the id when it is listed.
  void Init(ComPtr<ICandidate> candidate, LONG messageId);
  // Whether the selected message may be answered or forwarded.
  bool EnableForward() const;
  int RowCount() const;
  // Enables "Forward" and "Reply" as EnableForward says.
  void UpdateButtons();
  // Shows the selected message's text and marks it read.
  void ShowSelectedMessage();
  // A new message or note, a reply or a forward of the selected message.
  void OnSendmes();
  void OnReply();
  void OnForward();
  // Reloads the messages page when the recipient is the logged-on user.
  void RefreshIfMine(LONG recipientId);

  CRecordListCtrl& List() const { return *list_; }
  QPlainTextEdit& TextEdit() const { return *text_; }
  CMessageActionsPanel* Panel() const { return panel_; }
  const CBalloonTip& Balloon() const { return balloon_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void InsertColumns();
  void OnPanelMessage(int message);
  void OnContextMenu(const QPoint& position);
  void Refresh();
  void FitLastColumn();
  // Whether the page's tab or its sibling message page's tab is in front.
  bool MessagePageInFront() const;
  // The message of the selected row; null without one.
  ComPtr<IMessage> SelectedMessage() const;
  void AppendRow(IMessage& message, LONG item, bool markUnread);
  // After a send or forward filed a note: lists it at once as a new last row.
  void ListFiledMessage(const CDlgSendMessage& dialog);

  int mode_;
  CResultSelection& selection_;
  ComPtr<IMessages> messages_;
  LONG candidateId_ = -1;
  LONG lastShown_ = -1;
  bool loading_ = false;
  CBalloonTip balloon_;
  CRecordListCtrl* list_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  CMessageActionsPanel* panel_ = nullptr;
};
