#pragma once
// Answers the modal windows a test opens, so that no test blocks on one: every
// 20 ms it looks at the active modal window and, the first time it sees it,
// hands it to the test's handler. Message boxes are recorded ("title: text").
// The script lives as long as the object: a test makes it before the step
// that opens the windows.
//
// A handler may leave a window open (it closes on its own, or a later step of
// the handler closes it). What happens to a window still open when the time
// limit is up depends on the script's kind: a strict script fails the test
// and closes every modal window from then on, unanswered; a lenient one still
// hands new windows to the handler and closes those it left open.

#include <QElapsedTimer>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class QObject;
class QWidget;

class ModalScript {
 public:
  using Handler = std::function<void(QWidget&)>;
  enum class Overdue { Fail, Close };

  explicit ModalScript(Handler handler, int limitMs = 60000, Overdue overdue = Overdue::Fail);

  // The boxes handed to the handler, in order, as "title: text".
  const std::vector<std::string>& Boxes() const { return boxes_; }
  // How many windows were handed to the handler.
  int Answered() const { return answered_; }

  // Clicks the button of a message box whose text is `text` (or the box's
  // first button when `text` is empty); fails the test when it has none.
  static void Click(QMessageBox& box, const QString& text = {});
  // Runs a step of a handler from the window's own event loop once the
  // handler has returned (after `delayMs`), so that the script is free to
  // answer the windows the step opens. Nothing runs if the context is gone.
  static void Later(QObject* context, std::function<void()> step, int delayMs = 0);

 private:
  void Look();
  void HandOver(QWidget& modal);

  Handler handler_;
  int limitMs_;
  Overdue overdue_;
  int answered_ = 0;
  QElapsedTimer clock_;
  QTimer timer_;
  std::vector<std::string> boxes_;
};

// Runs the event loop until the condition holds or the time is up; whether it
// holds.
bool WaitUntil(const std::function<bool()>& condition, int limitMs = 30000);
