#pragma once
// The entry point of the server's settings sheet, as the frame calls it.

#include <string>

class CEngineContext;
class QWidget;

// The settings sheet over the engine's settings and lists; `logInUse` is the
// log file the engine writes now (kept when old logs are cleaned). True when
// it was closed with OK (the poll period and the filter lists are read again).
bool OpenSettings(CEngineContext& engine, const std::string& logInUse, QWidget* parent);
