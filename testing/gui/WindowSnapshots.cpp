#include "testing/gui/WindowSnapshots.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

WindowSnapshots* g_snapshots = nullptr;

QString CurrentTestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "start";
  return QString("%1.%2").arg(info->test_suite_name(), info->name()).replace('/', '_');
}

QString WindowName(const QWidget* window) {
  return window->objectName().isEmpty() ? QString(window->metaObject()->className()) : window->objectName();
}

}  // namespace

WindowSnapshots::WindowSnapshots(QString folder) : QObject(qApp), folder_(std::move(folder)) {}

void WindowSnapshots::InstallIfWanted() {
  const QByteArray folder = qgetenv("KV_SCREENSHOT_DIR");
  if (folder.isEmpty() || g_snapshots) return;
  QDir().mkpath(QString::fromLocal8Bit(folder));
  g_snapshots = new WindowSnapshots(QString::fromLocal8Bit(folder));
  qApp->installEventFilter(g_snapshots);
}

void WindowSnapshots::Save(QWidget* window, const QString& name) {
  if (!g_snapshots || !window) return;
  g_snapshots->Take(window, name.isEmpty() ? WindowName(window) : name);
}

bool WindowSnapshots::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow() && !(widget->windowFlags() & Qt::ToolTip) && widget->windowType() != Qt::Popup) {
      // After the show has been laid out and painted.
      QPointer<QWidget> window(widget);
      const QString name = WindowName(widget);
      QTimer::singleShot(0, this, [this, window, name] { Take(window, name); });
    }
  }
  return QObject::eventFilter(watched, event);
}

void WindowSnapshots::Take(QPointer<QWidget> window, const QString& name) {
  if (!window || !window->isVisible()) return;
  const QString stem = CurrentTestName() + "-" + name;
  QString file = stem;
  for (int copy = 2; taken_.contains(file); ++copy) file = QString("%1-%2").arg(stem).arg(copy);
  taken_.insert(file);
  window->grab().save(QDir(folder_).filePath(file + ".png"));
}
