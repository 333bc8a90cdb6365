/*
 * Judges and cleans pieces of text without touching the form or a candidate. The CanSetAs checks
 * expect text that has been through NormalizeText.
 */
#include "manager/repair/RepairRules.h"

#include <algorithm>

QString CRepairRules::NormalizeText(QString text) {
  // Control characters are replaced before the pairs are merged, so the "\r\n" in "a\r\nb" becomes
  // two blanks and then one: "a b".
  for (QChar& c : text)
    if (c == u'\n' || c == u'\r' || c == u'\t') c = u' ';
  // One pass, no overlap: the pass is deliberately not repeated.
  text.replace(QStringLiteral("  "), QStringLiteral(" "));
  return text.trimmed();
}

bool CRepairRules::CanSetAsName(const QString& normalized, bool oneLine) {
  return oneLine && normalized.size() <= 20 &&
         std::none_of(normalized.begin(), normalized.end(), [](QChar c) { return c.isDigit(); });
}

bool CRepairRules::CanSetAsPhone(const QString& normalized, bool oneLine) {
  if (!oneLine || normalized.size() > 30) return false;
  int digits = 0;
  for (QChar c : normalized) {
    // "555-0100 ext 2" passes with 8 digits, while a "+" or "." ends the check at once.
    if (c.isDigit()) {
      ++digits;
    } else if (!c.isLetter() && c != u'(' && c != u')' && c != u'-' && c != u' ') {
      return false;
    }
  }
  return digits >= 4;
}

bool CRepairRules::CanSetAsEmail(const QString& normalized) {
  return !normalized.startsWith(u'@') && !normalized.contains(u' ') && !normalized.contains(u'&') &&
         !normalized.contains(u'?') && normalized.contains(u'@') && normalized.size() < 50;
}

QString CRepairRules::ShownText(const QString& resumeText, const QString& attachText) {
  return attachText.size() > 50 ? attachText : resumeText;
}
