// The mail library's headers before anything that may define Qt's keywords.
// clang-format off
#include "mail/GObjectPtr.h"

#include <gmime/gmime.h>
// clang-format on

#include "manager/mail/InboxRules.h"

#include <algorithm>

#include "mail/MimeLibrary.h"
#include "manager/mail/MailDraft.h"

namespace {

// The widths of the form's From and To columns plus 20 pixels of room; it has to change together
// with those columns.
constexpr int kFromToAndRoom = 170 + 170 + 20;
constexpr int kSubjectDefault = 300;

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

void CInboxRules::SortByDate(std::vector<InboxRow>& rows) {
  // The stable sort keeps entries of equal date in the order they were read.
  std::stable_sort(rows.begin(), rows.end(), [](const InboxRow& a, const InboxRow& b) { return a.date < b.date; });
}

std::string CInboxRules::SenderAddress(const std::string& from) {
  // A line break is refused before parsing, so it cannot reach a mail header through the address.
  if (HasLineBreak(from)) return {};
  kvmail::EnsureGMime();
  kvmail::GObjectPtr<InternetAddressList> list(internet_address_list_parse(nullptr, from.c_str()));
  // Exactly one address is accepted; an empty or unparsable text, or a list of two, gives an empty
  // result.
  if (!list || internet_address_list_length(list.get()) != 1) return {};
  InternetAddress* parsed = internet_address_list_get_address(list.get(), 0);
  // An address group also counts as one list item but has no mailbox address.
  if (!INTERNET_ADDRESS_IS_MAILBOX(parsed)) return {};
  const char* address = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(parsed));
  if (!address || !CMailDraft::IsSingleAddress(address)) return {};
  return address;
}

InboxReply CInboxRules::Reply(const std::string& from, const std::string& subject) {
  InboxReply reply{SenderAddress(from), "RE: " + subject, {}};
  // The address is tested first, so its message wins when the subject is wrong too.
  if (reply.to.empty())
    reply.refusal = "The E-mail address of the receiver is not valid";
  else if (HasLineBreak(subject))
    reply.refusal = "The subject should be a single line";
  return reply;
}

int CInboxRules::SubjectColumnWidth(int pageWidth, int dateWidth) {
  // A page of 1000 with a date column of 82 leaves 1000 - 82 - 360 = 558; when nothing is left,
  // 300 is used.
  const int rest = pageWidth - dateWidth - kFromToAndRoom;
  return rest < 1 ? kSubjectDefault : rest;
}
