/*
 * Builds the menu bar once as a tree of entries and copies out the part a user may work with.
 * Pruned walks such a tree recursively, puts each command id to the caller's predicate, and keeps
 * a submenu only if HasCommand still finds a command beneath it. Rights stay with the predicate,
 * so the table itself is the same for every user.
 */
#include "manager/shell/MainMenuTable.h"

#include <algorithm>

#include "manager/controls/CommandIds.h"

namespace {

using namespace cmd;

MenuEntry C(int id) { return MenuEntry::Command(id); }
MenuEntry Line() { return MenuEntry::Separator(); }
MenuEntry Sub(std::string title, std::vector<MenuEntry> items) {
  return MenuEntry::Submenu(std::move(title), std::move(items));
}

std::vector<MenuEntry> BuildMenuBar() {
  return {
      Sub("&File", {C(kNewResume), C(kOpen), C(kSave), Line(), C(kSendEmail), C(kReply), C(kReplyToAll), Line(),
                    C(kPrintResume), Line(), C(kImport), Line(), C(kExit)}),
      Sub("Pages",
          {C(kMain), Line(), Sub("Search", {C(kSetsOfFilters), C(kResults)}),
           Sub("Hirobe", {C(kInbox), C(kClients), C(kProjectManager)}),
           Sub("Administrator", {C(kUsers), C(kMailTemplates), C(kCandidateStatus)}),
           Sub("Service Tables", {C(kIndustries), C(kCountries), C(kStatesAndLocations), C(kEducationLevels),
                                  C(kEducationSubjects), C(kFirstNames)}),
           Sub("Tables for Industries", {C(kCompanies), C(kTitles), C(kMasterSkills)}), Line(), C(kPlannerManager)}),
      Sub("&Edit", {C(kAdd), C(kEdit), C(kRemove), Line(), C(kRefresh), Line(), C(kSearch), C(kResetSof), Line(),
                    C(kResumeRepair)}),
      Sub("&View", {Sub("Style", {C(kStyleOffice2003), C(kStyleOfficeXp), C(kStyleVisualStudio2005)}),
                    Sub("&Toolbars", {C(kTaskPane), C(kCaptionBar), C(kCalendarBar), C(kPropertiesBar)}), Line(),
                    C(kStatusBar)}),
      Sub("Options", {C(kSetup), Line(), C(kShowTextLabels)}),
      Sub("&Help", {C(kHelpTopics), Sub("Feedback", {C(kBugReport), C(kInformationRequest)}), Line(), C(kAbout)}),
  };
}

// Separators don't count, so a list of lines alone gives false, as does an empty one. Nested
// submenus are searched to the bottom, because a command may sit several levels down.
bool HasCommand(const std::vector<MenuEntry>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const MenuEntry& entry) {
    return entry.kind == MenuEntry::Kind::Command ||
           (entry.kind == MenuEntry::Kind::Submenu && HasCommand(entry.items));
  });
}

}  // namespace

const std::vector<MenuEntry>& CMainMenuTable::MenuBar() {
  // Built on the first call and shared by reference from then on; callers who need a changed menu
  // work on the copy from Pruned.
  static const std::vector<MenuEntry> menuBar = BuildMenuBar();
  return menuBar;
}

std::vector<MenuEntry> CMainMenuTable::Pruned(const std::vector<MenuEntry>& entries,
                                              const std::function<bool(int)>& isPermitted) {
  std::vector<MenuEntry> kept;
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntry::Kind::Command:
        if (isPermitted(entry.command)) kept.push_back(entry);
        break;
      case MenuEntry::Kind::Separator:
        // Lines pass without a question to the predicate, which is why HasCommand must not take
        // them for content.
        kept.push_back(entry);
        break;
      case MenuEntry::Kind::Submenu: {
        // The children are pruned before the submenu is judged. With kBugReport and
        // kInformationRequest barred, "Feedback" comes back empty and is dropped, while a
        // permitted kHelpTopics keeps "&Help".
        std::vector<MenuEntry> items = Pruned(entry.items, isPermitted);
        if (HasCommand(items)) kept.push_back(MenuEntry::Submenu(entry.title, std::move(items)));
        break;
      }
    }
  }
  return kept;
}
