#pragma once
// CPageMessage: a result form tab listing the shown candidate's internal
// messages (mode 0) or notes (mode 1), with new, reply and forward.

#include <QWidget>

#include "flow/NLFlow.h"

class CResultSelection;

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
  // A new message or note, a reply or a forward of the selected message.
  void OnSendmes();
  void OnReply();
  void OnForward();
  // Reloads the messages page when the recipient is the logged-on user.
  void RefreshIfMine(LONG recipientId);

 private:
  int mode_;
  CResultSelection& selection_;
};
