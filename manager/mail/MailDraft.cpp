/*
 * Decides what may be sent and what counts as content, on plain strings and paths. PrepareToSend
 * not only checks but also changes the fields in place, so the caller has to show them again
 * afterwards. Attachments keep the order in which they were added, and their index is the caller's
 * row number.
 */
#include "manager/mail/MailDraft.h"

#include <algorithm>

#include "manager/controls/ClientFormats.h"
#include "manager/controls/MailAddress.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

MailIssue Refused(MailIssue::Field field, const std::string& text) {
  return {field, LoadResString(str::kMailSendingError), text};
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

std::optional<MailIssue> CMailDraft::PrepareToSend(bool accountComplete, bool recipientList) {
  using Field = MailIssue::Field;
  if (!accountComplete) return Refused(Field::Dialog, "You should configure E-mail settings for current user");
  to = TrimString(to);
  subject = TrimString(subject);
  if (!recipientList) {
    if (to.empty()) return Refused(Field::To, "You should specify the E-mail address of the receiver");
    if (!IsSingleAddress(to)) return Refused(Field::To, "The E-mail address of the receiver is not valid");
  }
  if (attachments_.empty() && letter.empty())
    return Refused(Field::Letter, "You should specify letter text or attachments");
  // Checked after the trimming; a line break would end the Subject header early in the mail.
  if (HasLineBreak(subject)) return Refused(Field::Subject, "The subject should be a single line");
  // Done last, so a refused draft keeps its empty subject.
  if (subject.empty()) subject = kNoSubject;
  return std::nullopt;
}

bool CMailDraft::AddAttachment(const std::string& path) {
  if (std::find(attachments_.begin(), attachments_.end(), path) != attachments_.end()) return false;
  attachments_.push_back(path);
  return true;
}

int CMailDraft::RemoveAttachment(int row) {
  if (row < 0 || row >= static_cast<int>(attachments_.size())) return -1;
  attachments_.erase(attachments_.begin() + row);
  // After the erase the same row holds the next path. Of three, removing row 2 gives min(2, 1) =
  // 1; removing the only one gives min(0, -1) = -1.
  return std::min(row, static_cast<int>(attachments_.size()) - 1);
}

bool CMailDraft::HasContent() const { return !attachments_.empty() || !letter.empty() || !TrimString(subject).empty(); }

bool CMailDraft::IsSingleAddress(const std::string& address) { return CMailAddress::IsSingle(address); }

std::string CMailDraft::SenderName(const std::string& first, const std::string& last) {
  return first.empty() ? last : first + " " + last;
}
