/*
 * Builds the application, the frame and the instance channel, then runs the event loop until the
 * frame reports that it has closed. Stop signals are read from a descriptor inside that loop, so
 * their handler may call the frame like any other slot.
 */
#include "server/gui/ServerApp.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <memory>

#include "server/gui/InstanceChannel.h"
#include "server/gui/MainFrame.h"

int RunServerWindows(int& argc, char** argv, const std::string& programFolder, CLogFile& log,
                     const sigset_t& stopSignals) {
  QApplication application(argc, argv);
  // The frame hides in the tray when closed; only its closing for good ends the program.
  QApplication::setQuitOnLastWindowClosed(false);

  kvserver::CMainFrame frame(programFolder, &log);
  // Queued, because a quit called before exec() has started would have no effect.
  QObject::connect(&frame, &kvserver::CMainFrame::Closed, &application, &QApplication::quit, Qt::QueuedConnection);
  // Declared after the frame its callback uses, so it is destroyed first.
  CInstanceChannel instance(programFolder, [&frame] { frame.ShowMainWindow(); });

  // SIGTERM and SIGINT arrive as readable data of a signal descriptor.
  const int signalFd = ::signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);
  std::unique_ptr<QSocketNotifier> stopNotifier;
  if (signalFd >= 0) {
    stopNotifier = std::make_unique<QSocketNotifier>(signalFd, QSocketNotifier::Read);
    QObject::connect(stopNotifier.get(), &QSocketNotifier::activated, &frame, [&frame, signalFd] {
      signalfd_siginfo info;
      // Reads until nothing is left, as the notifier keeps firing while data is pending; the
      // non-blocking descriptor ends the loop.
      while (::read(signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      }
      frame.ExitWithoutQuestions();
    });
  }

  frame.show();
  frame.Open();
  const int status = application.exec();
  // The notifier must go before the descriptor it watches is closed.
  stopNotifier.reset();
  if (signalFd >= 0) ::close(signalFd);
  return status;
}
