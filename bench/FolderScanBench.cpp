// The resume files page's folder scan: a folder of 8,000 and one of 32,000
// resume files listed through the page (the scan thread reads the folder,
// the page fills its list), against reading the names of the 32,000 files
// alone. A listing that grows in proportion to the files takes four times as
// long for the larger folder; one that grew with the square of the count (as
// it once did: 29 s for the 32,000) takes sixteen times as long.
// Measured on the development machine (Debug build with the sanitizers, 8
// shared cores): reading the names 0.56 s, the page 0.68 s for 8,000 files and
// 1.78 s for 32,000 (ratios to the names 1.22 and 3.20).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "BenchSize.h"
#include "RatioReporter.h"
#include "manager/import/MasterImportDlg.h"
#include "manager/import/WizFiles.h"

namespace {

std::unique_ptr<QTemporaryDir> g_home;
std::map<int, std::unique_ptr<QTemporaryDir>> g_folders;

QString FolderOf(int files) {
  std::unique_ptr<QTemporaryDir>& folder = g_folders[files];
  if (!folder) {
    folder = std::make_unique<QTemporaryDir>();
    for (int i = 0; i < files; ++i) {
      QFile file(folder->path() + QString("/r%1.txt").arg(i, 5, 10, QChar('0')));
      if (!file.open(QIODevice::WriteOnly)) std::abort();
    }
  }
  return folder->path() + '/';
}

void ReadNames(benchmark::State& state) {
  const QString folder = FolderOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    QStringList names;
    for (QDirIterator listing(folder, QDir::Files); listing.hasNext();) names << listing.next();
    benchmark::DoNotOptimize(names.data());
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
}

void ScanIntoPage(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const QString folder = FolderOf(count);
  for (auto _ : state) {
    CMasterImportDlg frame;
    CWizFiles files("Import Resumes Wizard -  3 of 4");
    frame.AddPage(&files, CWizFiles::kPageId);
    frame.OnInitDialog();
    frame.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    files.ScanFolder(folder);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    if (files.FileCount() != count) state.SkipWithError("files missing from the list");
  }
}

}  // namespace

const int kSmallFolder = bench_size::Pick(8000, 100);
const int kLargeFolder = bench_size::Pick(32000, 400);

BENCHMARK(ReadNames)
    ->Arg(kLargeFolder)
    ->UseManualTime()
    ->Iterations(bench_size::Pick(3, 1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ScanIntoPage)
    ->Arg(kSmallFolder)
    ->Arg(kLargeFolder)
    ->UseManualTime()
    ->Iterations(bench_size::Pick(3, 1))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The page keeps its switches in the registry: a private one.
  g_home = std::make_unique<QTemporaryDir>();
  qputenv("KV_REGISTRY", (g_home->path() + "/registry.reg").toUtf8());
  qputenv("KV_HOME", g_home->path().toUtf8());
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("ReadNames/" + std::to_string(kLargeFolder) + "/manual_time");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_folders.clear();
  return 0;
}
