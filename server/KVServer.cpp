// KVServer without windows: the mail-processing server runs its engine at
// once and writes every activity line to standard output and the daily log.
// SIGTERM or SIGINT stops the engine as the Exit command does (a running job
// ends at its next safe point) and the program ends with status 0.

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "com/Com.h"
#include "common/DataFolder.h"
#include "common/LogFile.h"
#include "server/ConsoleSink.h"
#include "server/InstanceLock.h"
#include "server/engine/EngineContext.h"
#include "server/engine/ServerEngine.h"

namespace {

constexpr const char* kApplicationName = "Hirobe Qel 3.2";

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

bool MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

// Runs until the engine reaches its exit point; each stop signal asks for the exit.
void WaitForExit(CServerEngine& engine, CConsoleSink& sink, const sigset_t& signals) {
  const timespec poll{0, 200 * 1000 * 1000};
  while (!sink.WaitForExitPoint(std::chrono::milliseconds(0))) {
    siginfo_t info;
    if (sigtimedwait(&signals, &info, &poll) > 0) engine.OnExit();
  }
}

}  // namespace

int main() {
  // The stop signals are taken by the main thread only, every thread made
  // from here on inherits the mask.
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  const std::string folder = DataHome() + "/server";
  ::umask(077);
  if (!MakeFolder(folder)) {
    std::fprintf(stderr, "KVServer: cannot make the folder %s\n", folder.c_str());
    return 1;
  }
  // A second copy ends at once, silently.
  std::optional<CInstanceLock> instance = CInstanceLock::Take(folder);
  if (!instance) return 0;

  const EngineFolders folders = EngineFolders::Under(folder);
  MakeFolder(folders.badResumes);
  MakeFolder(folders.queue);
  CLogFile log(kApplicationName, folders.logs, LogFileOptions{LogFlavour::Server, {}, 30, false, {}});

  CoInitialize();
  {
    CConsoleSink sink;
    CServerEngine engine(folder, sink, &log);
    engine.Open();
    WaitForExit(engine, sink, signals);
  }
  CoUninitialize();
  return 0;
}
