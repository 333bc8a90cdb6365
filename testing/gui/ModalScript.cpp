/*
 * Works from a timer, which also fires inside the nested event loop of a blocking exec(). Each
 * tick looks at the active modal window and either hands it over, leaves it alone or closes it.
 * The clock starts with the object and is not restarted, so the limit covers the whole script and
 * not each window.
 */
#include "testing/gui/ModalScript.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QVariant>

namespace {

// Marks a window the script has handed over once, so that it is not handed
// over again while it stays open.
constexpr const char* kAnswered = "kvAnswered";

}  // namespace

ModalScript::ModalScript(Handler handler, int limitMs, Overdue overdue)
    : handler_(std::move(handler)), limitMs_(limitMs), overdue_(overdue) {
  clock_.start();
  timer_.setInterval(20);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
  timer_.start();
}

void ModalScript::Click(QMessageBox& box, const QString& text) {
  for (QAbstractButton* button : box.buttons())
    if (text.isEmpty() || button->text() == text) {
      button->click();
      return;
    }
  ADD_FAILURE() << "no button " << text.toStdString();
  box.reject();
}

void ModalScript::Later(QObject* context, std::function<void()> step, int delayMs) {
  QTimer::singleShot(delayMs, context, std::move(step));
}

void ModalScript::Look() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  const bool overdue = clock_.elapsed() > limitMs_;
  const bool fresh = !modal->property(kAnswered).toBool();
  // A strict script past its limit skips this even for a new window, which then fails the test and
  // is closed below.
  if (fresh && !(overdue && overdue_ == Overdue::Fail)) return HandOver(*modal);
  if (!overdue) return;
  if (overdue_ == Overdue::Fail) ADD_FAILURE() << "a modal window was left open: " << modal->metaObject()->className();
  modal->close();
}

void ModalScript::HandOver(QWidget& modal) {
  // Marked before the handler runs: the handler may spin an event loop, and the next tick would
  // otherwise hand the same window over again.
  modal.setProperty(kAnswered, true);
  ++answered_;
  if (auto* box = qobject_cast<QMessageBox*>(&modal))
    boxes_.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
  handler_(modal);
}

bool WaitUntil(const std::function<bool()>& condition, int limitMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > limitMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}
