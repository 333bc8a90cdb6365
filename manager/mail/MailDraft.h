#pragma once
// CMailDraft: what the Send E-mail dialog holds, without a window: the To
// text, subject, letter and attachment paths, the checks Send makes before a
// worker starts, and the question whether Cancel discards anything.

#include <optional>
#include <string>
#include <vector>

// A refused send: where the balloon points, its caption and text.
struct MailIssue {
  enum class Field { Dialog, To, Subject, Letter };
  Field field;
  std::string caption;
  std::string text;

  bool operator==(const MailIssue&) const = default;
};

class CMailDraft {
 public:
  static constexpr const char* kNoSubject = "No subject";

  std::string to;
  std::string subject;
  std::string letter;

  // Send's checks, in order: the account, the receiver (a single address,
  // unless the recipients come as a list), the letter or an attachment, and
  // header texts on one line. Trims To and subject and gives an empty subject
  // the default on the way; nothing when the draft may go.
  std::optional<MailIssue> PrepareToSend(bool accountComplete, bool recipientList);

  // Appends a path not listed yet; false when it is listed already.
  bool AddAttachment(const std::string& path);
  // Removes the row; gives the row to select then, -1 when none is left.
  int RemoveAttachment(int row);
  void ClearAttachments() { attachments_.clear(); }
  const std::vector<std::string>& Attachments() const { return attachments_; }

  // Whether Cancel would throw something away: an attachment, a letter or a
  // subject (blanks only do not count as a subject).
  bool HasContent() const;

  // A plain address (CMailAddress::IsSingle).
  static bool IsSingleAddress(const std::string& address);
  // "First Last"; the first name alone gets no blank after it.
  static std::string SenderName(const std::string& first, const std::string& last);

 private:
  std::vector<std::string> attachments_;
};
