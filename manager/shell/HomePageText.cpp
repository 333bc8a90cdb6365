/*
 * Builds the home page in one string that each step edits in place. Build fills the user tags,
 * keeps or drops blocks by access level and then by screen width, and last puts in the messages
 * part and the counters. KeepBlock and RemoveBlock act on a block's markers, ReplaceTag on single
 * tags, and MessagesTable makes the rows with the links that carry a record's number. Database
 * text passes through Escape on its way in. An empty template gives an empty page, since no tag or
 * marker is found in it.
 */
#include "manager/shell/HomePageText.h"

#include <QString>

#include "manager/controls/ClientFormats.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

constexpr int kWideScreen = 1024;

// The even and odd cells differ only in the class "g"; the remove cells also lack the class "r"
// and the colour.
const char* const kEvenCell =
    "class=\"r\" align=\"left\" valign=\"middle\" style=\"padding: 7px 0 7px 20px; color: #3162a9;\"";
const char* const kOddCell =
    "class=\"r g\" align=\"left\" valign=\"middle\" style=\"padding: 7px 0 7px 20px; color: #3162a9;\"";
const char* const kEvenRemoveCell = "align=\"left\" valign=\"middle\" style=\"padding: 7px 0 7px 20px;\"";
const char* const kOddRemoveCell = "class=\"g\" align=\"left\" valign=\"middle\" style=\"padding: 7px 0 7px 20px;\"";

std::string HeaderCell(const std::string& classes, const std::string& width, const std::string& text) {
  return "<td class=\"" + classes +
         "\" align=\"left\" valign=\"middle\" style=\"font-weight: bold; padding: 7px 0 7px 20px; width: " + width +
         ";\">" + text + "</td>";
}

// A link of the page: the scheme, then the start marker, the item and the end marker.
std::string ItemLink(const char* start, LONG item, const char* end) {
  // The quotes are part of the result, so callers write it straight after "href = ". Item 42 with
  // the show markers gives "kvhome:[#START_SHOW_ITEM#]42[#END_SHOW_ITEM#]" in quotes.
  return std::string("\"") + CHomePageText::kLinkScheme + ":" + start + std::to_string(item) + end + "\"";
}

std::string MessageRow(const HomeMessageRow& row, bool odd) {
  const std::string cell = odd ? kOddCell : kEvenCell;
  const std::string removeCell = odd ? kOddRemoveCell : kEvenRemoveCell;
  // Escaped once and used twice, as the link's text and inside its quoted Title attribute.
  const std::string subject = CHomePageText::Escape(row.subject);
  return "<tr><td " + cell + ">" + CHomePageText::Escape(row.date) + "</td><td " + cell + ">" +
         CHomePageText::Escape(row.fromName) + "</td><td " + cell +
         "><a href = " + ItemLink("[#START_SHOW_ITEM#]", row.item, "[#END_SHOW_ITEM#]") + " Title = \"" + subject +
         "\">" + subject + "</a></td><td " + removeCell +
         "><a href = " + ItemLink("[#START_DEL_ITEM#]", row.item, "[#END_DEL_ITEM#]") +
         " Title = \"Remove\">Remove</a></td></tr>";
}

void ChooseBlocks(std::string& text, const std::vector<const char*>& kept, const std::vector<const char*>& removed) {
  for (const char* name : kept) CHomePageText::KeepBlock(text, name);
  for (const char* name : removed) CHomePageText::RemoveBlock(text, name);
}

}  // namespace

std::string CHomePageText::LastResumeText(DATE date) {
  // The zero date is caught before formatting, or it would appear as a real day.
  if (date == 0) return "n/a";
  return FormatEnglishDate(date, "%B %d, %Y") + " - " + FormatEnglishDate(date, "%H:%M:%S");
}

std::string CHomePageText::Escape(const std::string& text) {
  // The bracket is replaced after the HTML escaping; the other way round the "&" of "&#91;" would
  // itself be escaped. "[a<b" becomes "&#91;a&lt;b".
  return QString::fromStdString(text).toHtmlEscaped().replace(QLatin1Char('['), QLatin1String("&#91;")).toStdString();
}

void CHomePageText::ReplaceTag(std::string& text, const std::string& tag, const std::string& value) {
  // An empty tag is found at every position, so the loop below would not end.
  if (tag.empty()) return;
  // The search goes on behind the inserted value, so a value that contains the tag is not replaced
  // again and the loop ends.
  for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
    text.replace(at, tag.size(), value);
}

void CHomePageText::KeepBlock(std::string& text, const std::string& name) {
  const std::string start = "[#START_" + name + "#]";
  const std::string end = "[#END_" + name + "#]";
  // Each marker is looked for on its own: when one is missing, the other is still erased.
  if (std::size_t at = text.find(start); at != std::string::npos) text.erase(at, start.size());
  if (std::size_t at = text.find(end); at != std::string::npos) text.erase(at, end.size());
}

void CHomePageText::RemoveBlock(std::string& text, const std::string& name) {
  const std::string start = "[#START_" + name + "#]";
  const std::string end = "[#END_" + name + "#]";
  const std::size_t from = text.find(start);
  if (from == std::string::npos) return;
  // The end marker counts only behind the start marker, so the length erased below cannot be
  // negative.
  const std::size_t to = text.find(end, from);
  if (to == std::string::npos) return;
  text.erase(from, to + end.size() - from);
}

std::string CHomePageText::MessagesTable(const std::vector<HomeMessageRow>& rows) {
  std::string table = "<table style=\"width: 97%;\" class=\"t\" cellpadding=\"0\" cellspacing=\"0\"><tr>";
  table += HeaderCell("g b r", "10%", "Date") + HeaderCell("g b r", "10%", "From") +
           HeaderCell("g b r", "50%", "Message") + HeaderCell("g b", "10%", "&nbsp;") + "</tr>";
  for (std::size_t i = 0; i < rows.size(); ++i) table += MessageRow(rows[i], i % 2 == 1);
  return table + "</table>";
}

std::string CHomePageText::Build(const std::string& templateText, bool templateRead, const HomePageData& data) {
  std::string text = templateText;
  if (templateRead) {
    ReplaceTag(text, "[#ACCESS_LEVEL#]", Escape(data.accessLevelName));
    ReplaceTag(text, "[#CUR_NAME#]", Escape(data.firstName + " " + data.lastName));
  }
  // Levels 0 and 1 get the project block and the big tables; any other level gets the short table,
  // and the new project tag is emptied wherever it stands.
  if (data.accessLevel == 0 || data.accessLevel == 1) {
    ChooseBlocks(text, {"PROJECT", "BIG_UP_TABLE", "BIG_DOWN_TABLE"}, {"SHORT_UP_TABLE"});
  } else {
    ReplaceTag(text, "[#NEW_PROJECT#]", "");
    ChooseBlocks(text, {"SHORT_UP_TABLE"}, {"PROJECT", "BIG_UP_TABLE", "BIG_DOWN_TABLE"});
  }
  const std::vector<const char*> shortBlocks = {"LOGO_IMAGE_SHORT", "LOGO_WIDTH_SHORT", "TOPR_IMAGE_SHORT",
                                                "TOPR_WIDTH_SHORT"};
  const std::vector<const char*> bigBlocks = {"LOGO_IMAGE_BIG", "LOGO_WIDTH_BIG", "TOPR_IMAGE_BIG", "TOPR_WIDTH_BIG"};
  // A screen exactly 1024 wide still gets the short blocks; the big ones start at 1025.
  if (data.screenWidth > kWideScreen) {
    ChooseBlocks(text, bigBlocks, shortBlocks);
  } else {
    ChooseBlocks(text, shortBlocks, bigBlocks);
  }
  ReplaceTag(text, "[#HEADER_MESS#]", LoadResString(data.archiveFlag == 1 ? str::kArchiveMessages : str::kNewMessages));
  if (data.showMessages) {
    // The table brings the markers of its own links into the text. The later steps look for other
    // names, so those markers stay in the page for the links.
    ReplaceTag(text, "[#TABLE_INFO#]", MessagesTable(data.messages));
    KeepBlock(text, "REMOVE_THIS");
    ReplaceTag(text, "[#UNREAD_MESS#]", "You have unread messages: " + std::to_string(data.unreadCount));
    ReplaceTag(text, "[#ARCHIVE_MESS#]", "Archive: " + std::to_string(data.archiveCount));
  } else {
    RemoveBlock(text, "REMOVE_THIS");
  }
  ReplaceTag(text, "[#NUM_OF_CANDIDATES#]", std::to_string(data.resumeCount));
  ReplaceTag(text, "[#LAST_RESUME_UPDATE#]", Escape(data.lastResumeUpdate));
  return text;
}
