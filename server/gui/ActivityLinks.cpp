#include "server/gui/ActivityLinks.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// What reads as an address: a scheme with "//", "mailto:" or "www.", up to a
// blank or a character that cannot be part of an address in running text.
const QRegularExpression& AddressPattern() {
  static const QRegularExpression pattern(R"((?:\b[A-Za-z][A-Za-z0-9+.-]*://|\bmailto:|\bwww\.)[^\s<>"']+)",
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

// Punctuation that ends a sentence, not the address.
qsizetype TrimmedLength(const QString& candidate) {
  qsizetype length = candidate.size();
  while (length > 0 && QStringLiteral(".,;:!?)]}").contains(candidate[length - 1])) --length;
  return length;
}

}  // namespace

bool IsOpenableLink(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == "http" || scheme == "https") return !url.host().isEmpty();
  if (scheme == "mailto") return url.host().isEmpty() && url.path().contains('@');
  return false;
}

std::vector<LinkRange> FindLinks(const QString& text) {
  std::vector<LinkRange> links;
  QRegularExpressionMatchIterator matches = AddressPattern().globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    const qsizetype length = TrimmedLength(match.captured());
    QString address = match.captured().left(length);
    if (address.startsWith("www.", Qt::CaseInsensitive)) address.prepend("http://");
    if (IsOpenableLink(address)) links.push_back(LinkRange{match.capturedStart(), length, address});
  }
  return links;
}
