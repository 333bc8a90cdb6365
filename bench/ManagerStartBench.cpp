// The client's start on the full seed tables: from the start to its logon
// dialog on the screen, and from the logon (OK pressed) to a usable main
// frame with the shared tables loaded; against a baseline of showing one
// empty dialog. Offscreen, so no display is needed.

#include <stdlib.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "BenchWorld.h"
#include "RatioReporter.h"
#include "manager/shell/LoginDlg.h"
#include "manager/shell/ManagerApp.h"

namespace {

std::unique_ptr<BenchWorld> g_world;
constexpr const char* kLogin = "bench";
constexpr const char* kPassword = "Bench pass 1";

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

void EmptyDialog(benchmark::State& state) {
  QElapsedTimer clock;
  double shown = 0;
  ShownWatcher<QDialog> watcher([&](QDialog& dialog) {
    shown = clock.nsecsElapsed() / 1e9;
    dialog.reject();
  });
  for (auto _ : state) {
    clock.start();
    QDialog dialog;
    dialog.exec();
    state.SetIterationTime(shown);
  }
}

void StartToLogonDialog(benchmark::State& state) {
  QElapsedTimer clock;
  double shown = 0;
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
  }
}

void LogonToUsableFrame(benchmark::State& state) {
  QElapsedTimer clock;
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
  }
}

}  // namespace

BENCHMARK(EmptyDialog)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(StartToLogonDialog)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(LogonToUsableFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  char home[] = "/tmp/kvbenchhomeXXXXXX";
  setenv("KV_HOME", mkdtemp(home), 1);
  QApplication application(argc, argv);
  g_world = std::make_unique<BenchWorld>(std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH});
  g_world->Sql(std::string("INSERT INTO app_user (login, password_hash, first_name, last_name, access_level, active) "
                           "VALUES ('") +
               kLogin + "', kv_password_hash('" + kPassword + "'), 'Bench', 'User', 0, true)");
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("EmptyDialog/iterations:10/manual_time");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_world.reset();
  return 0;
}
