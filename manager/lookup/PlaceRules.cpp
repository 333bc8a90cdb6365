#include "manager/lookup/PlaceRules.h"

#include <QString>

#include "manager/shell/ClientFormats.h"
#include "manager/shell/StringTable.h"

namespace {

constexpr int kFullNameField = 61557;   // "Full Name"
constexpr int kShortNameField = 61558;  // "Short Name"
constexpr int kStatusWord = 61646;      // "Candidate Status"

}  // namespace

std::string CPlaceRules::LocationsCaption(const std::string& stateName) {
  const QString prefix = QStringLiteral("Locations (");
  const QString suffix = QStringLiteral(" State)");
  QString name = QString::fromStdString(stateName);
  const auto room = static_cast<qsizetype>(kCaptionLimit) - prefix.toUtf8().size() - suffix.toUtf8().size();
  while (name.toUtf8().size() > room) name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
  return (prefix + name + suffix).toStdString();
}

std::string CPlaceRules::ActiveText(LONG status) { return status != 0 ? "Yes" : "No"; }

std::string CPlaceRules::StatusCaption(bool adding) {
  return LoadResString(kStatusWord) + (adding ? " : Add" : " : Edit");
}

std::string CPlaceRules::MissingStateField(const std::string& fullName, const std::string& shortName) {
  if (TrimString(fullName).empty()) return LoadResString(kFullNameField);
  if (TrimString(shortName).empty()) return LoadResString(kShortNameField);
  return {};
}

int CPlaceRules::LastColumnWidth(int room, bool scrollBar) { return room - (scrollBar ? 20 : 4); }
