/*
 * Builds captions and cell texts for the place and status forms, finds a state's blank required
 * field and works out a list's last column width.
 */
#include "manager/lookup/PlaceRules.h"

#include <QString>

#include "manager/controls/ClientFormats.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

std::string CPlaceRules::LocationsCaption(const std::string& stateName) {
  const QString prefix = QStringLiteral("Locations (");
  const QString suffix = QStringLiteral(" State)");
  QString name = QString::fromStdString(stateName);
  // Room is counted in UTF-8 bytes: 255 less 11 for the prefix and 7 for the suffix leaves 237.
  // The loop drops both halves of a surrogate pair together, so no character is split.
  const auto room = static_cast<qsizetype>(kCaptionLimit) - prefix.toUtf8().size() - suffix.toUtf8().size();
  while (name.toUtf8().size() > room) name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
  return (prefix + name + suffix).toStdString();
}

std::string CPlaceRules::ActiveText(LONG status) { return status != 0 ? "Yes" : "No"; }

std::string CPlaceRules::StatusCaption(bool adding) {
  return LoadResString(str::kCandidateStatus) + (adding ? " : Add" : " : Edit");
}

std::string CPlaceRules::MissingStateField(const std::string& fullName, const std::string& shortName) {
  // Trimming serves the test alone; the caller's texts stay unchanged.
  if (TrimString(fullName).empty()) return LoadResString(str::kFullName);
  if (TrimString(shortName).empty()) return LoadResString(str::kShortName);
  return {};
}

int CPlaceRules::LastColumnWidth(int room, bool scrollBar) { return room - (scrollBar ? 20 : 4); }
