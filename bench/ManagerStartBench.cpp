// The client's start on the full seed tables: from the start to its logon
// dialog on the screen, and from the logon (OK pressed) to a usable main
// frame with the shared tables loaded; against a baseline of showing one
// empty dialog. Offscreen, so no display is needed. The logon dialog lists
// the database servers through TQdmo, registered with the engine. Any other
// modal window fails the run: offscreen nobody would answer it.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "RatioReporter.h"
#include "manager/shell/LoginDlg.h"
#include "manager/shell/ManagerApp.h"

namespace {

std::unique_ptr<BenchWorld> g_world;
constexpr const char* kLogin = "starter";
constexpr const char* kPassword = "Bench pass 1";
const int kIterations = bench_size::Pick(10, 1);
bool g_failed = false;

// Hands each dialog of the watched kind to `onShown` once it has been shown.
template <class Dialog>
class ShownWatcher : public QObject {
 public:
  explicit ShownWatcher(std::function<void(Dialog&)> onShown) : onShown_(std::move(onShown)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<Dialog*>(watched))
        QTimer::singleShot(0, dialog, [this, dialog] { onShown_(*dialog); });
    return false;
  }

 private:
  std::function<void(Dialog&)> onShown_;
};

// Closes every modal window the benchmark does not answer itself (those
// `answered` accepts) as soon as it shows, and keeps what it said: offscreen
// it would wait for ever.
class UnansweredWindows : public QObject {
 public:
  explicit UnansweredWindows(std::function<bool(const QDialog&)> answered) : answered_(std::move(answered)) {
    qApp->installEventFilter(this);
  }

  // Fails the benchmark when a window was closed since the last call.
  void Check(benchmark::State& state) {
    if (closed_.empty()) return;
    state.SkipWithError(("a modal window would have waited: " + closed_).c_str());
    g_failed = true;
    closed_.clear();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
    if (!dialog || !dialog->isModal() || answered_(*dialog)) return false;
    std::string text = dialog->windowTitle().toStdString();
    for (const QLabel* label : dialog->findChildren<QLabel*>())
      if (!label->text().isEmpty()) text += ": " + label->text().toStdString();
    closed_ += (closed_.empty() ? "" : "; ") + text;
    QTimer::singleShot(0, dialog, [dialog] { dialog->done(QDialog::Rejected); });
    return false;
  }

 private:
  std::function<bool(const QDialog&)> answered_;
  std::string closed_;
};

bool IsLogonDialog(const QDialog& dialog) { return qobject_cast<const CLoginDlg*>(&dialog) != nullptr; }

void EmptyDialog(benchmark::State& state) {
  QElapsedTimer clock;
  double shown = 0;
  UnansweredWindows unanswered([](const QDialog& dialog) { return dialog.metaObject() == &QDialog::staticMetaObject; });
  ShownWatcher<QDialog> watcher([&](QDialog& dialog) {
    shown = clock.nsecsElapsed() / 1e9;
    dialog.reject();
  });
  for (auto _ : state) {
    clock.start();
    QDialog dialog;
    dialog.exec();
    state.SetIterationTime(shown);
    unanswered.Check(state);
  }
}

void StartToLogonDialog(benchmark::State& state) {
  QElapsedTimer clock;
  double shown = 0;
  UnansweredWindows unanswered(IsLogonDialog);
  ShownWatcher<CLoginDlg> watcher([&](CLoginDlg& dialog) {
    shown = clock.nsecsElapsed() / 1e9;
    dialog.findChild<QPushButton*>("cancel")->click();
  });
  for (auto _ : state) {
    shown = 0;
    clock.start();
    CManagerApp app;
    const bool ran = app.InitInstance();
    app.ExitInstance();
    if (ran || shown == 0) state.SkipWithError("the logon dialog did not show");
    state.SetIterationTime(shown);
    unanswered.Check(state);
  }
}

void LogonToUsableFrame(benchmark::State& state) {
  QElapsedTimer clock;
  UnansweredWindows unanswered(IsLogonDialog);
  ShownWatcher<CLoginDlg> watcher([&](CLoginDlg& dialog) {
    dialog.findChild<QLineEdit*>("login")->setText(kLogin);
    dialog.findChild<QLineEdit*>("password")->setText(kPassword);
    clock.start();
    dialog.findChild<QPushButton*>("ok")->click();
  });
  for (auto _ : state) {
    CManagerApp app;
    const bool ran = app.InitInstance();
    const double usable = clock.nsecsElapsed() / 1e9;
    app.ExitInstance();
    if (!ran) state.SkipWithError("the logon failed");
    state.SetIterationTime(usable);
    unanswered.Check(state);
  }
}

}  // namespace

BENCHMARK(EmptyDialog)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(StartToLogonDialog)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(LogonToUsableFrame)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // The client's data folder is the world's (KV_HOME), removed with it.
  g_world = std::make_unique<BenchWorld>(std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH, TQDMO_PATH});
  g_world->Sql(std::string("INSERT INTO app_user (login, password_hash, first_name, last_name, access_level, active) "
                           "VALUES ('") +
               kLogin + "', kv_password_hash('" + kPassword + "'), 'Bench', 'User', 0, true)");
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("EmptyDialog/iterations:10/manual_time");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_world.reset();
  return g_failed ? 1 : 0;
}
