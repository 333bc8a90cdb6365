#pragma once
// CHomePageText: the home page's HTML, made from the template by replacing
// its tags ("[#NAME#]") and keeping or removing its blocks (between
// "[#START_NAME#]" and "[#END_NAME#]"). Text from the database is
// HTML-escaped, and its "[" written as a character reference, so that it can
// neither add markup nor bring a tag or a link of its own into the page.

#include <string>
#include <vector>

#include "com/Types.h"

// One row of the messages table.
struct HomeMessageRow {
  LONG item = 0;  // the record's Item, carried by its links
  std::string date;
  std::string fromName;
  std::string subject;
};

// What the page shows besides its template.
struct HomePageData {
  SHORT accessLevel = 2;
  std::string accessLevelName;
  std::string firstName;
  std::string lastName;
  int screenWidth = 1024;
  int archiveFlag = 0;       // 1: the table lists archived messages
  bool showMessages = true;  // "Display internal msg"
  std::vector<HomeMessageRow> messages;
  LONG unreadCount = 0;
  LONG archiveCount = 0;
  LONG resumeCount = 0;
  std::string lastResumeUpdate;  // "" when unknown
};

class CHomePageText {
 public:
  // The scheme of the page's own links; only these run the client's commands.
  static constexpr const char* kLinkScheme = "kvhome";

  // The page from the template. `templateRead` false: the template could not
  // be read (its text is then empty) and the user line is not filled.
  static std::string Build(const std::string& templateText, bool templateRead, const HomePageData& data);
  // The messages table: a header row and one row per message.
  static std::string MessagesTable(const std::vector<HomeMessageRow>& rows);

  // Every occurrence of the tag (with its brackets) becomes the value.
  static void ReplaceTag(std::string& text, const std::string& tag, const std::string& value);
  // The first pair of the block's markers goes, its content stays.
  static void KeepBlock(std::string& text, const std::string& name);
  // The first block goes with its markers; nothing when a marker is missing.
  static void RemoveBlock(std::string& text, const std::string& name);
  // "April 01, 2011 - 14:05:09"; "n/a" for the zero date of a database
  // that holds no resume yet.
  static std::string LastResumeText(DATE date);
  // Escaped for HTML text and attribute values, "[" included.
  static std::string Escape(const std::string& text);
};
