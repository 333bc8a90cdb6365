/*
 * Recognises a refused save by searching the error's description for fixed sentences, each a
 * record name joined to an ending. Refusal extracts the sentence, and OfferReload picks its
 * message box by that sentence's ending.
 */
#include "manager/controls/StaleRecord.h"

#include <array>
#include <string_view>

#include "com/ComError.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "ui/PlainText.h"

namespace {

constexpr std::string_view kChanged = " was changed by another user since you opened it.";
constexpr std::string_view kDeleted = " was deleted by another user.";
constexpr std::array<std::string_view, 4> kRecords = {"The candidate", "The user", "The project", "The client"};

// Returns only the matched sentence, dropping any text around it: "Error: The user was deleted by
// another user. (1)" gives "The user was deleted by another user." The match is exact, including
// case.
std::optional<std::string> Find(const std::string& description, std::string_view what) {
  for (std::string_view record : kRecords) {
    const std::string text = std::string(record) + std::string(what);
    if (description.find(text) != std::string::npos) return text;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CStaleRecord::Refusal(const ComError& error) {
  if (auto changed = Find(error.Description(), kChanged)) return changed;
  return Find(error.Description(), kDeleted);
}

bool CStaleRecord::OfferReload(QWidget* owner, const std::string& refusal) {
  const QString caption = QString::fromStdString(LoadResString(str::kAppTitle));
  // Needs the sentence as Refusal gives it, since text after the ending would lead to the question
  // instead.
  if (refusal.ends_with(kDeleted)) {
    ShowPlainBox(owner, QMessageBox::Warning, caption, QString::fromStdString(refusal));
    return true;
  }
  const QString question = QString::fromStdString(refusal + "\nYour changes were not saved. Load the record again?");
  return ShowPlainBox(owner, QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}
