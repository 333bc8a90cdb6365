/*
 * Composes a question and a caption from string-table texts and decides whether a page command may
 * be used, telling the user when it may not.
 */
#include "manager/lookup/LookupRules.h"

#include <QMessageBox>

#include "manager/controls/CommandRights.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

std::string WithName(std::string format, const std::string& name) {
  // Only the first %s is replaced, as plain text, so percent signs in the name stay as they are. A
  // format without %s comes back unchanged.
  if (const auto at = format.find("%s"); at != std::string::npos) format.replace(at, 2, name);
  return format;
}

}  // namespace

std::string CLookupRules::ClientRemoveQuestion(const std::string& name) {
  return WithName(LoadResString(str::kRemoveClientQuestion), name);
}

std::string CLookupRules::MailPatternCaption(const std::string& action) {
  return LoadResString(str::kMailTemplates) + " : " + action;
}

bool CLookupRules::IsPermitted(QWidget* owner, int pageCommand) {
  if (IsCommandPermitted(pageCommand)) return true;
  QMessageBox::warning(owner, QString::fromStdString(LoadResString(str::kAppTitle)),
                       QObject::tr("Your access level does not permit this command."));
  return false;
}
