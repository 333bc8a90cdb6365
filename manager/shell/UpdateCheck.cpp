/*
 * Turns version texts into plain integers that can be compared, and takes the host name out of an
 * update address.
 */
#include "manager/shell/UpdateCheck.h"

#include <QUrl>
#include <cctype>
#include <climits>

#include "sharedgui/ComponentVersions.h"

int CUpdateCheck::LatestVersion(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  // The sign is read and stepped over in one go; a second sign is no digit and gives 0.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long number = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    number = number * 10 + (text[at] - '0');
    // Checked after each digit, so number cannot overflow however long the digit run is; a too
    // large value is held at the int limit of its sign.
    if (number > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -number : number);
}

int CUpdateCheck::VersionNumberOf(std::string_view versionText) {
  constexpr std::string_view kPrefix = "Version ";
  const std::size_t start = versionText.find(kPrefix);
  if (start == std::string_view::npos) return 0;
  int number = 0;
  for (std::size_t at = start + kPrefix.size(); at < versionText.size(); ++at) {
    const char c = versionText[at];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // "Version 3.41." runs through 3, 34 and 341; the inner point is skipped because a digit
      // follows it, the last one ends the loop.
      number = number * 10 + (c - '0');
    } else if (c != '.' || at + 1 >= versionText.size() ||
               !std::isdigit(static_cast<unsigned char>(versionText[at + 1]))) {
      break;  // the full stop that ends the version, not one inside it
    }
  }
  return number;
}

int CUpdateCheck::InstalledVersion() { return VersionNumberOf(kClientVersion); }

std::string CUpdateCheck::HostOf(const std::string& folder) {
  return QUrl(QString::fromStdString(folder)).host().toStdString();
}
