/*
 * Decides by plain field tests which messages a page lists, and builds the texts of a row.
 */
#include "manager/results/MessageListing.h"

#include "manager/controls/ClientFormats.h"

bool MessageListing::IsListed(int mode, const Message& message, LONG user) {
  if (mode == kNotes) return message.archive != 0;
  // With toId 7 and read 0 only user 7 gets the row; once read is nonzero, any user does.
  return message.archive == 0 && (message.toId == user || message.read != 0);
}

std::vector<std::string> MessageListing::RowTexts(int mode, const Message& message) {
  std::vector<std::string> texts{message.read == 0 ? "new" : "", FormatDate(message.date)};
  if (mode == kMessages) texts.push_back(message.fromName);
  texts.push_back(message.subject);
  return texts;
}

std::string MessageListing::FormatDate(DATE date) { return FormatEnglishDate(date, "%m.%d.%y"); }
