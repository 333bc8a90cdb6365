#pragma once
// CMailQueue: the folder of outgoing mail (.eml files) that the queue sender
// empties, and the folder beside it that keeps the mail the SMTP server
// refused for good.
//
// A message is written by the mail component into a private staging folder
// first and then put into the queue whole, under its name or, when that name
// is taken, under the name with "-2", "-3" … added: a queued file is never
// replaced, and the sender never sees a half-written one.

#include <string>
#include <string_view>
#include <vector>

struct IMailSmtp;

struct OutgoingMail {
  std::string from;
  std::string fromAddress;
  std::string to;
  std::string toAddress;
  std::string subject;
  std::string letter;
};

class CMailQueue {
 public:
  CMailQueue(std::string queueFolder, std::string failedFolder);

  // Writes the mail through IMailSmtp::CreateMessageOnDisk and queues it
  // under `name`; an automatic reply carries "Auto-Submitted: auto-replied".
  // Returns the name used (without ".eml"). Throws ComError when the mail
  // component fails, TextError when the file cannot be queued.
  std::string Enqueue(IMailSmtp& smtp, const OutgoingMail& mail, std::string_view name, bool autoReply) const;

  // The names (before ".eml") of the queued files, in folder order.
  std::vector<std::string> QueuedNames() const;
  std::size_t QueuedCount() const { return QueuedNames().size(); }
  // True when the queued file carries the automatic-reply mark; false for
  // any other mail (an error report) and for a file that cannot be read.
  bool IsAutomaticReply(std::string_view name) const;
  // Moves a queued file into the failed folder (under a unique name there);
  // false when it could not be moved.
  [[nodiscard]] bool MoveToFailed(std::string_view name) const;

  const std::string& Folder() const { return queueFolder_; }

 private:
  std::string queueFolder_;
  std::string failedFolder_;
};
