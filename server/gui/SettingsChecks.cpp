/*
 * Checks the text of settings fields and builds the messages for the user, without touching a
 * widget. The error functions return nullopt for good text and otherwise the message to show.
 */
#include "server/gui/SettingsChecks.h"

#include <QRegularExpression>

#include "common/PortNumbers.h"
#include "server/engine/ServerSettings.h"

std::optional<int> CSettingsChecks::ParseInteger(const QString& text) {
  // The pattern settles the form and toInt the size: " +25 " gives 25, while "2147483648" matches
  // but overflows an int and gives nullopt.
  static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
  if (!wholeNumber.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QString CSettingsChecks::IntegerMessage() { return QStringLiteral("Please enter an integer."); }

QString CSettingsChecks::RangeMessage(int low, int high) {
  return QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
}

// Text that is no unsigned number, such as "-5" or "abc", gets the first message. A number out of
// range, such as 0, gets the range message, as does one too large for toULongLong.
std::optional<QString> CSettingsChecks::ServerTimeoutError(const QString& text) {
  static const QRegularExpression unsignedNumber(QStringLiteral("^\\s*\\+?\\d+\\s*$"));
  if (!unsignedNumber.match(text).hasMatch()) return QStringLiteral("Please enter a positive integer.");
  bool ok = false;
  const qulonglong minutes = text.trimmed().toULongLong(&ok);
  if (ok && minutes >= static_cast<qulonglong>(CServerSettings::kMinServerTimeout) &&
      minutes <= static_cast<qulonglong>(CServerSettings::kMaxServerTimeout))
    return std::nullopt;
  return RangeMessage(CServerSettings::kMinServerTimeout, CServerSettings::kMaxServerTimeout);
}

std::optional<QString> CSettingsChecks::SmtpPortError(const QString& text) {
  const std::optional<int> port = ParseInteger(text);
  if (!port) return IntegerMessage();
  // "70000" parses and fails here with the range message; a number too large for an int has
  // already had the integer message.
  if (!port_numbers::IsPort(*port)) return RangeMessage(port_numbers::kFirst, port_numbers::kLast);
  return std::nullopt;
}

QString CSettingsChecks::WriteFailureMessage(const QString& path) {
  return QStringLiteral("Can't write file: %1. The changes are not saved.").arg(path);
}
