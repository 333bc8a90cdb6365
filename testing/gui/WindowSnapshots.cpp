#include "testing/gui/WindowSnapshots.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

WindowSnapshots* g_snapshots = nullptr;

// "<Suite.Test>", the suite alone in its set-up, "start" outside any test.
QString CurrentTestName() {
  const auto* unit = ::testing::UnitTest::GetInstance();
  QString name = "start";
  if (const auto* info = unit->current_test_info())
    name = QString("%1.%2").arg(info->test_suite_name(), info->name());
  else if (const auto* suite = unit->current_test_suite())
    name = suite->name();
  return name.replace('/', '_');
}

QString WindowName(const QWidget* window) {
  return window->objectName().isEmpty() ? QString(window->metaObject()->className()) : window->objectName();
}

bool IsSnapshotWindow(const QObject* watched) {
  if (!watched->isWidgetType()) return false;
  const auto* widget = static_cast<const QWidget*>(watched);
  return widget->isWindow() && widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Popup;
}

}  // namespace

// Saves, when a test ends, the windows it left shown without their picture.
class WindowSnapshots::TestEndListener : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (g_snapshots) g_snapshots->SaveUnsavedShowings();
  }
};

WindowSnapshots::WindowSnapshots() : QObject(qApp) {}

WindowSnapshots& WindowSnapshots::Instance() {
  if (!g_snapshots) {
    g_snapshots = new WindowSnapshots();
    qApp->installEventFilter(g_snapshots);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestEndListener);
  }
  return *g_snapshots;
}

void WindowSnapshots::InstallIfWanted() {
  const QString folder = qEnvironmentVariable("KV_SCREENSHOT_DIR");
  if (!folder.isEmpty()) SetFolder(folder);
}

QString WindowSnapshots::SetFolder(const QString& folder) {
  if (!g_snapshots && folder.isEmpty()) return {};
  WindowSnapshots& snapshots = Instance();
  if (!folder.isEmpty()) QDir().mkpath(folder);
  return std::exchange(snapshots.folder_, folder);
}

void WindowSnapshots::Save(QWidget* window, const QString& name) {
  if (!g_snapshots || g_snapshots->folder_.isEmpty() || !window) return;
  Grab(window, g_snapshots->NewFile(name.isEmpty() ? WindowName(window) : name));
}

bool WindowSnapshots::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && !folder_.isEmpty()) {
    if (IsSnapshotWindow(watched))
      OnWidgetShown(static_cast<QWidget*>(watched));
    else if (watched->isWindowType())
      OnNativeWindowShown(static_cast<QWindow*>(watched));
  } else if (event->type() == QEvent::Hide && watched->isWidgetType()) {
    showings_.remove(static_cast<QWidget*>(watched));
  }
  return QObject::eventFilter(watched, event);
}

// An application's filter sees the Show before the window's own showEvent:
// the showing is named now and saved when its native window follows.
void WindowSnapshots::OnWidgetShown(QWidget* window) {
  const QString file = NewFile(WindowName(window));
  showings_.insert(window, Showing{window, file});
  QPointer<QWidget> guarded(window);
  QTimer::singleShot(0, this, [this, guarded, file] {
    if (guarded && guarded->isVisible()) TakeShowing(guarded, file);
  });
  // Without a native window of its own nothing follows: save it now.
  if (window->testAttribute(Qt::WA_DontShowOnScreen)) TakeShowing(window, file);
}

void WindowSnapshots::OnNativeWindowShown(const QWindow* native) {
  for (const Showing& showing : std::as_const(showings_)) {
    if (showing.window && showing.window->windowHandle() == native && !showing.saved) {
      TakeShowing(showing.window, showing.file);
      return;
    }
  }
}

void WindowSnapshots::SaveUnsavedShowings() {
  QList<Showing> unsaved;
  for (const Showing& showing : std::as_const(showings_)) {
    if (showing.window && showing.window->isVisible() && !showing.saved) unsaved.append(showing);
  }
  for (const Showing& showing : unsaved) TakeShowing(showing.window, showing.file);
}

// Saves the window into the file of its current showing, if `file` is still
// that (the window may have been hidden and shown again since).
void WindowSnapshots::TakeShowing(QWidget* window, QString file) {
  auto current = [&] {
    auto found = showings_.find(window);
    // A window that is gone leaves its entry; another may since have its address.
    return found != showings_.end() && found->window == window && found->file == file ? found : showings_.end();
  };
  if (current() == showings_.end()) return;
  const bool saved = Grab(window, file);
  // Painting may have shown or hidden windows meanwhile.
  if (auto found = current(); found != showings_.end()) found->saved = saved;
}

QString WindowSnapshots::NewFile(const QString& name) {
  const QString stem = CurrentTestName() + "-" + name;
  QString file = stem;
  for (int copy = 2; used_.contains(file); ++copy) file = QString("%1-%2").arg(stem).arg(copy);
  used_.insert(file);
  return QDir(folder_).filePath(file + ".png");
}

bool WindowSnapshots::Grab(QWidget* window, const QString& file) {
  if (QLayout* layout = window->layout()) layout->activate();
  return window->grab().save(file);
}
