#pragma once
// What happens when the start-up load fails: the failure is shown and the
// user retries the load or ends the program.

#include <QString>

class QWidget;

class CStartupLoad {
 public:
  // Asks whether to load again (Retry) or to end the program (Exit). True for Retry.
  static bool AskRetry(QWidget* parent, const QString& error);

  // Set when the user chose to end the program after a failed load; the
  // start-up then ends instead of showing the frame.
  static bool Abandoned();
  static void SetAbandoned(bool abandoned);
};
