#pragma once
// CSettingsChecks: what the settings pages check and decide without a window:
// the integer fields and the e-mail interval, the SMTP port the SSL box
// implies, and the texts they show.

#include <QString>
#include <optional>

class CSettingsChecks {
 public:
  // A whole number with an optional sign and blanks around it, as the
  // integer fields take it; nullopt for any other text or one out of range.
  static std::optional<int> ParseInteger(const QString& text);
  // The refusal of a field that holds no integer.
  static QString IntegerMessage();

  // Nullopt when the e-mail interval (minutes) is a whole number from 1 to
  // 10080; otherwise the message that keeps the sheet on its page.
  static std::optional<QString> ServerTimeoutError(const QString& text);

  // The port the SMTP page shows when the SSL box is ticked or cleared.
  static int PortForSsl(bool ssl) { return ssl ? 465 : 25; }

  // The report of a list file or reply file that could not be written.
  static QString WriteFailureMessage(const QString& path);
};
