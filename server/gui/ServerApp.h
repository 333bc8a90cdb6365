#pragma once
// The server with windows: the application object, the frame with the
// activity view (whose opening starts the engine), the instance channel that
// a second copy calls, and the stop signals of the system, which end the
// program as Exit does but without questions.

#include <signal.h>

#include <string>

class CLogFile;

// Runs the windows until the frame closes for good; the program's exit status.
// The caller holds the instance lock of `programFolder` and has blocked
// `stopSignals` in every thread.
int RunServerWindows(int& argc, char** argv, const std::string& programFolder, CLogFile& log,
                     const sigset_t& stopSignals);
