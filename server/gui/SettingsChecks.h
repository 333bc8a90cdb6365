#pragma once
// CSettingsChecks: what the settings pages check and decide without a window:
// the integer fields, the e-mail interval and the SMTP port, the port the SSL
// box implies, and the texts they show.

#include <QString>
#include <optional>

class CSettingsChecks {
 public:
  // A whole number with an optional sign and blanks around it, as the
  // integer fields take it; nullopt for any other text or one out of range.
  static std::optional<int> ParseInteger(const QString& text);
  // The refusal of a field that holds no integer.
  static QString IntegerMessage();

  // The refusal of a number outside the range a field takes.
  static QString RangeMessage(int low, int high);

  // Nullopt when the e-mail interval (minutes) is a whole number from 1 to
  // 10080; otherwise the message that keeps the sheet on its page.
  static std::optional<QString> ServerTimeoutError(const QString& text);
  // Nullopt when the SMTP port is an integer from 1 to 65535; otherwise the
  // integer fields' message or the range message.
  static std::optional<QString> SmtpPortError(const QString& text);

  // The port the SMTP page shows when the SSL box is ticked or cleared.
  static int PortForSsl(bool ssl) { return ssl ? 465 : 25; }

  // The report of a list file or reply file that could not be written.
  static QString WriteFailureMessage(const QString& path);
};
