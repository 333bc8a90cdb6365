#pragma once
// The base of the button panels: a row of image buttons that do nothing
// themselves but tell the host which action the user chose. Each click emits
// Message with the button's message code (the host's user-message number,
// 0x400 plus the action's offset); a host that does not listen sees nothing
// happen. The host may change a button's caption and tooltip, enable,
// disable or hide it through Button.

#include <QWidget>

class QHBoxLayout;
class QPushButton;

class CActionsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit CActionsPanel(QWidget* parent = nullptr);

  // The button sending `message`; null when the panel has none.
  QPushButton* Button(int message) const;

 signals:
  void Message(int message);

 protected:
  struct Action {
    const char* name;
    const char* icon;  // the image's file among the client's icons
    int captionId;
    int tooltipId;
    int message;
    int hotImage;
    int normalImage;
  };
  void AddButton(const Action& action);

 private:
  QHBoxLayout* row_;
};
