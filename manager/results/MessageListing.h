#pragma once
// MessageListing: which of a candidate's messages the messages page (mode 0)
// and the notes page (mode 1) list, and the texts of their rows.
//
// The messages page lists the messages between users, but an unread one only
// to its recipient. The notes page lists every note on the candidate to every
// user who may see the candidate, read or not: a note is kept with the
// candidate for all its recruiters.

#include <string>
#include <vector>

#include "com/Types.h"

class MessageListing {
 public:
  enum Mode { kMessages = 0, kNotes = 1 };

  struct Message {
    LONG archive = 0;  // 0: between users; else a note
    LONG toId = 0;
    LONG read = 0;
    DATE date = 0;
    std::string fromName;
    std::string subject;
  };

  static bool IsListed(int mode, const Message& message, LONG user);
  // Mode 0: marker, date, from, subject; mode 1: marker, date, subject. The
  // marker is "new" for an unread message.
  static std::vector<std::string> RowTexts(int mode, const Message& message);
  // "%02i.%02i.%02i": month, day, two-digit year.
  static std::string FormatDate(DATE date);
  // Only a message addressed to the user may be answered or forwarded.
  static bool MayAnswer(LONG toId, LONG user) { return toId == user; }
};
