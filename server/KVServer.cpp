// KVServer: the mail-processing server. With a display it opens its windows
// (the frame, the activity pane, the tray icon); without one, or with
// "--headless", it runs its engine at once and writes every activity line to
// standard output and the daily log. Either way SIGTERM or SIGINT stops the
// engine as the Exit command does (a running job ends at its next safe
// point) and the program ends with status 0.

#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "com/Com.h"
#include "common/DataFolder.h"
#include "common/LogFile.h"
#include "common/PrivateFolder.h"
#include "server/ConsoleSink.h"
#include "server/InstanceLock.h"
#include "server/engine/EngineContext.h"
#include "server/engine/ServerEngine.h"
#include "server/gui/InstanceChannel.h"
#include "server/gui/ServerApp.h"
#include "server/gui/StartMode.h"

namespace {

constexpr const char* kApplicationName = "Hirobe Qel 3.2";

sigset_t StopSignals() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  return stopSignals;
}

bool MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

// Runs until the engine reaches its exit point; each stop signal asks for the exit.
void WaitForExit(CServerEngine& engine, CConsoleSink& sink, const sigset_t& stopSignals) {
  const timespec poll{0, 200 * 1000 * 1000};
  while (!sink.WaitForExitPoint(std::chrono::milliseconds(0))) {
    siginfo_t info;
    if (sigtimedwait(&stopSignals, &info, &poll) > 0) engine.OnExit();
  }
}

// The second copy: the running one shows its window; this one ends silently.
void CallRunningCopy(int& argc, char** argv, const std::string& folder) {
  QCoreApplication application(argc, argv);
  CInstanceChannel::CallRunningCopy(folder);
}

// The working folders the converters make in the temporary folder; a server
// killed in a conversion leaves its own behind.
void RemoveConverterFoldersOfEndedServers() {
  for (const char* prefix : {"kvconvert-", "kvpdftext-", "kvword-", "kvword-profile-"})
    kvsys::RemoveFoldersOfEndedProcesses(prefix);
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
  // The stop signals are taken by the main thread only, every thread made
  // from here on inherits the mask.
  const sigset_t stopSignals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const std::string folder = DataHome() + "/server";
  ::umask(077);
  if (!MakeFolder(folder)) {
    std::fprintf(stderr, "KVServer: cannot make the folder %s\n", folder.c_str());
    return 1;
  }
  // A second copy brings the running one's window forward and ends, silently.
  std::optional<CInstanceLock> instance = CInstanceLock::Take(folder);
  if (!instance) {
    CallRunningCopy(argc, argv, folder);
    return 0;
  }
  RemoveConverterFoldersOfEndedServers();
  const StartMode mode = ChooseStartMode(std::vector<std::string>(argv + 1, argv + argc), Variable);

  const EngineFolders folders = EngineFolders::Under(folder);
  MakeFolder(folders.badResumes);
  MakeFolder(folders.queue);
  CLogFile log(kApplicationName, folders.logs, LogFileOptions{LogFlavour::Server, {}, 30, false, {}});

  CoInitialize();
  if (mode == StartMode::kWindows) {
    const int status = RunServerWindows(argc, argv, folder, log, stopSignals);
    CoUninitialize();
    return status;
  }
  {
    CConsoleSink sink;
    CServerEngine engine(folder, sink, &log);
    engine.Open();
    WaitForExit(engine, sink, stopSignals);
  }
  CoUninitialize();
  return 0;
}
