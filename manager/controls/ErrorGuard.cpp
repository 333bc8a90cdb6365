/*
 * Runs a body under handlers ordered from specific to general, so the catch-all takes only what
 * the typed ones leave.
 */
#include "manager/controls/ErrorGuard.h"

bool RunGuarded(const std::function<void()>& body, const FailureReports& reports) {
  try {
    body();
    return true;
  } catch (const ComError& error) {
    reports.comError(error);
  } catch (const TextError& error) {
    if (reports.textError)
      reports.textError(error);
    else
      reports.unexpected();
  } catch (...) {
    reports.unexpected();
  }
  return false;
}
