#pragma once
// CInboxRules: what the inbox page decides without a window: the order of
// its rows, the reply it may open for an entry and the width of its subject
// column.

#include <string>
#include <vector>

#include "com/Types.h"

// One listed inbox entry: its date and texts, and its index in the loaded
// collection.
struct InboxRow {
  DATE date = 0;
  std::string from;
  std::string to;
  std::string subject;
  LONG item = 0;
};

// The Send E-mail dialog's start for a reply; `refusal` is empty when the
// dialog may open.
struct InboxReply {
  std::string to;
  std::string subject;
  std::string refusal;
};

class CInboxRules {
 public:
  // Oldest first, by date and time of day; equal dates keep their order.
  static void SortByDate(std::vector<InboxRow>& rows);

  // The bare address of the sender's text ("Ann Lee <ann@example.com>" or
  // "ann@example.com"), as the mail library reads it: exactly one mailbox
  // with a plain address; empty otherwise.
  static std::string SenderAddress(const std::string& from);

  // A reply to the sender: "RE: " and the subject. Refused when the sender
  // gives no single address or the subject would not stay on one line.
  static InboxReply Reply(const std::string& from, const std::string& subject);

  // The subject column's width on a page of that width: what the date
  // column, the From and To columns of 170 pixels and 20 pixels of room
  // leave; 300 when that is nothing.
  static int SubjectColumnWidth(int pageWidth, int dateWidth);
};
