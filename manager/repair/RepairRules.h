#pragma once
// The repair form's plain rules: how a piece of resume text becomes a
// one-line value, which selected texts may be taken as a name, a phone, an
// e-mail address or the education passage, and which text the form shows.

#include <QString>

class CRepairRules {
 public:
  // Line feeds, carriage returns and tabs become blanks; then each pair of
  // blanks, counted once from the left, becomes one (a run of four blanks
  // leaves two); then the ends are trimmed.
  static QString NormalizeText(QString text);

  // A first or last name: on one line, at most 20 characters, no digit.
  static bool CanSetAsName(const QString& normalized, bool oneLine);
  // A phone: on one line, at most 30 characters of digits, letters, "(",
  // ")", "-" and blanks, with at least 4 digits.
  static bool CanSetAsPhone(const QString& normalized, bool oneLine);
  // An e-mail address: not starting with "@", no blank, "&" or "?", at least
  // one "@", fewer than 50 characters.
  static bool CanSetAsEmail(const QString& normalized);
  // The education passage: any selection that is not empty.
  static bool CanSetAsEducation(int selectionStart, int selectionEnd) { return selectionStart != selectionEnd; }

  // The attachment's text when it has more than 50 characters, else the
  // resume text.
  static QString ShownText(const QString& resumeText, const QString& attachText);
};
