#pragma once
// Answers the modal windows a test opens, so that no test blocks on one: every
// 20 ms it looks at the active modal window and, the first time it sees it,
// hands it to the test's handler. Message boxes are recorded ("title: text").
// After the time limit every modal window is rejected and the script fails
// the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class ModalScript {
 public:
  using Handler = std::function<void(QWidget&)>;

  explicit ModalScript(Handler handler, int limitMs = 60000) : handler_(std::move(handler)), limitMs_(limitMs) {
    clock_.start();
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }

  const std::vector<std::string>& Boxes() const { return boxes_; }

  // Clicks the button of a message box whose text is `text` (or the box's
  // standard button when `text` is empty).
  static void Click(QMessageBox& box, const QString& text = {}) {
    for (QAbstractButton* button : box.buttons())
      if (text.isEmpty() || button->text() == text) {
        button->click();
        return;
      }
    ADD_FAILURE() << "no button " << text.toStdString();
    box.reject();
  }

 private:
  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (clock_.elapsed() > limitMs_) {
      if (modal) {
        ADD_FAILURE() << "a modal window was left open: " << modal->metaObject()->className();
        modal->close();
      }
      return;
    }
    if (!modal || modal->property("kvAnswered").toBool()) return;
    modal->setProperty("kvAnswered", true);
    if (auto* box = qobject_cast<QMessageBox*>(modal))
      boxes_.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
    handler_(*modal);
  }

  Handler handler_;
  int limitMs_;
  QElapsedTimer clock_;
  QTimer timer_;
  std::vector<std::string> boxes_;
};

// Runs the event loop until the condition holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& condition, int limitMs = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > limitMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}
