/*
 * Reads a POP3 mailbox through one client object and hands out the parts of the message fetched
 * last. Connect opens the session, GetMsgList stores the UIDL list, and Retrieve and Delete turn
 * an index into that list into a message number of the current session. When the session has
 * changed since, the list is renumbered first, and the deletions of a broken session are sent
 * again. Retrieve leaves the parsed message in message_, from which the getters answer and
 * ParseResult saves the attachments, so these calls depend on the Retrieve before them.
 */
#include "mail/MailPop.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "common/LocalTime.h"
#include "mail/AttachmentFolder.h"
#include "mail/HtmlToPlainText.h"
#include "mail/MailFailure.h"
#include "mail/MailText.h"
#include "mail/MethodGuard.h"

using kvmail::GuardMethod;

namespace {

// The full form of a mailbox: "Name" <address>, or the bare address.
std::string FullForm(const kvmail::Mailbox& mailbox) {
  if (mailbox.name.empty()) return mailbox.address;
  return "\"" + mailbox.name + "\" <" + mailbox.address + ">";
}

// Counts leave as SHORT: 40000 messages are reported as 32767 instead of wrapping to a negative
// number, and -1 stays free to mean that there is no count.
SHORT ToShort(std::int64_t value) { return static_cast<SHORT>(std::clamp<std::int64_t>(value, -1, SHRT_MAX)); }

// Ports above 32767 arrive as negative shorts; 0 means the protocol's own port.
int PortOf(SHORT port) { return static_cast<USHORT>(port); }

// What the failure says of the parts a message was not read to.
std::string PartsCutText(kvmail::MimeMessage::Cut cut) {
  using kvmail::MimeMessage;
  // Only the address field limit has a text of its own; any other cause is worded as the limit on
  // parts and part headers.
  if (cut == MimeMessage::Cut::AddressField)
    return "An enclosed message has address fields that would take the mail library too long to read (more than " +
           std::to_string(MimeMessage::kMaxAddressFieldColons) + " colons in one, or more than " +
           std::to_string(MimeMessage::kMaxAddressSteps) + " steps in all): the parts from it on were not read.";
  return "The message has more than " + std::to_string(MimeMessage::kMaxParts) + " parts or more than " +
         std::to_string(MimeMessage::kMaxPartHeaderBytes) +
         " bytes of part headers: the parts after those were not read.";
}

}  // namespace

HRESULT CMailPop::Connect(const Bstr& server, const Bstr& login, const Bstr& password, SHORT port) {
  return GuardMethod(kProgId, "CMailPop::Connect()", [&] {
    kvmail::ServerAddress address;
    address.scheme = "pop3";
    address.host = server.str();
    address.port = PortOf(port);
    // The TLS mode and the time-out are copied into the address here, so UseSSL and SetTimeout
    // must come before Connect to count for it.
    address.tls = useSsl_ ? kvmail::TlsMode::Implicit : kvmail::TlsMode::WhenOffered;
    address.user = login.str();
    address.password = password.str();
    address.timeoutSeconds = timeoutSeconds_;
    pop_.Open(address);
  });
}

HRESULT CMailPop::SetAttachDir(const Bstr& dir) {
  return GuardMethod(kProgId, "CMailPop::SetAttachDir()", [&] { attachDir_ = dir.str(); });
}

HRESULT CMailPop::GetMsgCount(SHORT* count) {
  if (!count) return E_POINTER;
  *count = -1;
  return GuardMethod(kProgId, "CMailPop::GetMsgCount()", [&] { *count = ToShort(pop_.Stat().count); });
}

HRESULT CMailPop::Close() {
  return GuardMethod(kProgId, "CMailPop::Close()", [&] {
    if (pop_.IsOpen()) {
      pop_.Quit();
    } else {
      pop_.Drop();  // a session a failed command ended is not opened again
    }
    // Comes after Quit, so that refusals which only become known while the session ends are
    // reported too.
    ThrowRefusedDeletions();
  });
}

// The deletions sent ahead that the server refused, found since the last
// Delete or Close: the messages stay on the server.
void CMailPop::ThrowRefusedDeletions() {
  std::vector<kvmail::RefusedDeletion> refused = pop_.TakeRefusedDeletions();
  if (refused.empty()) return;
  std::string text;
  for (const kvmail::RefusedDeletion& deletion : refused) {
    text += (text.empty() ? "" : " ") +
            ("Can't delete message " + std::to_string(deletion.number) + ". Server reply: " + deletion.reply);
  }
  throw TextError(text);
}

// A list never fetched and a list without entries fail with the same text. The reference points
// into uidls_, so it does not outlive the next GetMsgList.
const kvmail::UidlEntry& CMailPop::Entry(SHORT index, const char* action) const {
  if (!uidls_ || uidls_->entries.empty()) throw TextError(std::string("Can't ") + action + ". Uidls is empty.");
  if (index < 0 || static_cast<std::size_t>(index) >= uidls_->entries.size()) {
    throw TextError(std::string("Can't ") + action + ". Index out of range.");
  }
  return uidls_->entries[static_cast<std::size_t>(index)];
}

// Turns a list index into a number that is valid now. For example, index 2 was message 3 when the
// list was read; a new session in which an earlier message is gone lists the same UIDL as message
// 2, and 2 is returned. The index itself does not change.
int CMailPop::MessageNumber(SHORT index, const char* action) {
  // Called for its checks alone: a bad index fails here, before the session is touched.
  Entry(index, action);
  pop_.Resume();
  // Read after Resume, as the session may be another one from there on. A number of 0 was left by
  // an earlier Renumber and is looked up once more.
  int number = uidls_->entries[static_cast<std::size_t>(index)].number;
  if (uidls_->session != pop_.Session() || number == 0) {
    // Must be worked out before Renumber, which sets the list's session to the current one and so
    // makes the two equal.
    const bool newSession = uidls_->session != pop_.Session();
    Renumber();
    // Runs after Renumber because the deletions need the numbers of the new session. After a
    // session that was not broken nothing is repeated.
    if (newSession && pop_.TakeBrokenSession()) DeleteAgain();
    number = uidls_->entries[static_cast<std::size_t>(index)].number;
  }
  if (number == 0) {
    throw TextError("Can't " + std::string(action) + ". The message with UIDL " +
                    uidls_->entries[static_cast<std::size_t>(index)].uidl + " is no longer on the server.");
  }
  return number;
}

// A new session may number the messages differently: the list keeps its
// order and indices, and takes the numbers the UIDLs have now (0: gone).
void CMailPop::Renumber() {
  std::vector<kvmail::UidlEntry> current = pop_.Uidls();
  std::unordered_map<std::string, int> numbers;
  // emplace keeps the number already there, so if a UIDL is listed twice the first number counts.
  for (const kvmail::UidlEntry& entry : current) numbers.emplace(entry.uidl, entry.number);
  for (kvmail::UidlEntry& entry : uidls_->entries) {
    auto found = numbers.find(entry.uidl);
    // POP3 numbers messages from 1, which leaves 0 free to mark an entry that the server no longer
    // lists.
    entry.number = found == numbers.end() ? 0 : found->second;
  }
  uidls_->session = pop_.Session();
}

// A connection broken in the middle of a message ends its session without
// QUIT, and the messages deleted in it stay on the server: left so, a
// message the connection always breaks in would bring those deleted before
// it back in every session, for ever. (A message deleted in a session that
// ended with QUIT is gone: it has no number now.)
void CMailPop::DeleteAgain() {
  // The set holds list indices, not message numbers, because only the indices mean the same
  // message in every session. The numbers used here are those Renumber has just written.
  for (SHORT index : uidls_->deleted) {
    const int number = uidls_->entries[static_cast<std::size_t>(index)].number;
    if (number != 0) pop_.Delete(number);
  }
}

HRESULT CMailPop::Retrieve(SHORT num) {
  // Cleared before anything can fail, so after a failed Retrieve, even one with a bad index, the
  // getters do not answer from the message before.
  message_.reset();
  savedPaths_.clear();
  unreadable_.clear();
  return GuardMethod(kProgId, "CMailPop::Retrieve()", [&] {
    // Uses the size stored with the list, so an oversized message is turned down without asking
    // the server. A message of exactly 104857600 bytes still passes.
    const std::int64_t size = Entry(num, "read mail").size;
    if (size > static_cast<std::int64_t>(kMaxMessageBytes)) {
      throw kvmail::MessageTooLarge("The message is " + std::to_string(size) + " bytes, more than the limit of " +
                                    std::to_string(kMaxMessageBytes) + " bytes; it was not fetched.");
    }
    int number = MessageNumber(num, "read mail");
    std::string raw = pop_.Retrieve(number, kMaxMessageBytes, size);
    try {
      message_ = kvmail::MimeMessage::Parse(std::move(raw));
    } catch (const TextError& error) {
      if (error.Kind() == static_cast<LONG>(MailError::kMessageUnreadable)) unreadable_ = std::move(raw);
      throw;
    }
    // GetDate falls back on this text when the message has no date of its own.
    fetchedAt_ = LocalTimeText("%m/%d/%Y %H:%M:%S");
    // One empty path per attachment keeps savedPaths_ as long as the attachment list, so an index
    // that AttachIndex accepts is valid in both. An empty path means not saved.
    savedPaths_.assign(message_->AttachmentCount(), std::string());
  });
}

HRESULT CMailPop::Delete(SHORT num) {
  return GuardMethod(kProgId, "CMailPop::Delete()", [&] {
    pop_.Delete(MessageNumber(num, "delete message"));
    // Noted only once the client has taken the deletion, but before ThrowRefusedDeletions: a
    // refusal of an earlier deletion must not make the list forget this one. As a set, it holds an
    // index deleted twice only once.
    uidls_->deleted.insert(num);
    ThrowRefusedDeletions();
  });
}

HRESULT CMailPop::GetDate(Bstr* date) {
  if (!date) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetDate()",
                     [&] { *date = Bstr(message_ ? message_->DateText().value_or(fetchedAt_) : std::string()); });
}

// Without a message the result is an empty vector, so the address getters need no check of their
// own.
std::vector<kvmail::Mailbox> CMailPop::Mailboxes(kvmail::AddressField field) const {
  return message_ ? message_->Mailboxes(field) : std::vector<kvmail::Mailbox>();
}

HRESULT CMailPop::GetRawFrom(Bstr* from) {
  if (!from) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetRawFrom()", [&] {
    // A single blank means that no message is there; a message without a sender gives an empty
    // text.
    if (!message_) {
      *from = Bstr(" ");
      return;
    }
    auto senders = Mailboxes(kvmail::AddressField::From);
    *from = Bstr(senders.empty() ? std::string() : FullForm(senders.front()));
  });
}

HRESULT CMailPop::GetRawTo(Bstr* to) {
  if (!to) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetRawTo()", [&] {
    auto recipients = Mailboxes(kvmail::AddressField::To);
    *to = Bstr(recipients.empty() ? std::string() : FullForm(recipients.front()));
  });
}

HRESULT CMailPop::GetID(Bstr* id) {
  if (!id) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetID()",
                     [&] { *id = Bstr(message_ ? message_->Header("Message-Id") : std::string()); });
}

HRESULT CMailPop::GetSubject(Bstr* subject) {
  if (!subject) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetSubject()",
                     [&] { *subject = Bstr(message_ ? message_->Subject() : std::string()); });
}

HRESULT CMailPop::GetAttachCount(SHORT* count) {
  if (!count) return E_POINTER;
  *count = message_ ? ToShort(static_cast<std::int64_t>(message_->AttachmentCount())) : 0;
  return S_OK;
}

// The order of the tests decides the result. With two attachments, num 2 gives null and num -1
// gives "". With no message or no attachments, any num gives "", not null, so a caller cannot rely
// on null alone to end a loop.
std::optional<std::size_t> CMailPop::AttachIndex(SHORT num, Bstr* result) const {
  if (!message_ || num < 0 || message_->AttachmentCount() == 0) {
    *result = Bstr("");
    return std::nullopt;
  }
  if (static_cast<std::size_t>(num) >= message_->AttachmentCount()) {
    *result = Bstr::Null();
    return std::nullopt;
  }
  return static_cast<std::size_t>(num);
}

HRESULT CMailPop::GetAttachName(SHORT num, Bstr* attach) {
  if (!attach) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetAttachName()", [&] {
    std::optional<std::size_t> index = AttachIndex(num, attach);
    if (!index) return;
    // Empty before ParseResult and for an attachment it did not save; the caller then gets the
    // sanitised name instead of a path.
    const std::string& saved = savedPaths_[*index];
    *attach = Bstr(saved.empty() ? kvmail::AttachmentFolder::SafeName(message_->AttachmentName(*index)) : saved);
  });
}

HRESULT CMailPop::GetAttachOriginalName(SHORT num, Bstr* name) {
  if (!name) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetAttachOriginalName()", [&] {
    if (std::optional<std::size_t> index = AttachIndex(num, name)) *name = Bstr(message_->AttachmentName(*index));
  });
}

HRESULT CMailPop::GetLetter(Bstr* letter) {
  if (!letter) return E_POINTER;
  // Declared outside the lambda because the return value depends on it after GuardMethod is done.
  bool cut = false;
  HRESULT result = GuardMethod(kProgId, "CMailPop::GetLetter()", [&] {
    if (!message_) {
      *letter = Bstr("");
      return;
    }
    cut = message_->BodyCut();
    if (htmlConvert_ && message_->BodyIsHtml()) {
      bool textCut = false;
      *letter = Bstr(kvmail::HtmlToPlainText(message_->Body(), kvmail::MimeMessage::kMaxBodyBytes, &textCut));
      // The text can be shortened twice, when the body was read and again when HTML became text;
      // either one counts as cut.
      cut = cut || textCut;
    } else {
      *letter = Bstr(message_->Body());
    }
  });
  // A failure keeps its own code; only a success is turned into S_FALSE.
  return result == S_OK && cut ? S_FALSE : result;
}

HRESULT CMailPop::GetFrom(Bstr* from) {
  if (!from) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetFrom()", [&] {
    auto senders = Mailboxes(kvmail::AddressField::From);
    *from = Bstr(senders.empty() ? std::string() : senders.front().address);
  });
}

HRESULT CMailPop::GetTo(Bstr* to) {
  if (!to) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetTo()", [&] {
    auto recipients = Mailboxes(kvmail::AddressField::To);
    *to = Bstr(recipients.empty() ? std::string() : recipients.front().address);
  });
}

HRESULT CMailPop::ParseResult() {
  return GuardMethod(kProgId, "CMailPop::ParseResult()", [&] { SaveAttachments(); });
}

// Saves each attachment within the size limit under a new file of its own;
// the ones above it, and the parts the message was not read to, are named
// in the failure after the others are saved.
void CMailPop::SaveAttachments() {
  if (!message_) throw TextError("Can't save attachments. No message has been retrieved.");
  std::string failure;
  // Without attachments the folder object is not even made, so a plain message does not depend on
  // the attachment folder.
  if (message_->AttachmentCount() > 0) {
    const std::string refused = SaveWithinLimit();
    if (!refused.empty())
      failure = "Attachments larger than " + std::to_string(attachLimit_) + " bytes were not saved: " + refused + ".";
  }
  // Both causes can apply to one message; the texts are then joined with a blank and reported in a
  // single failure.
  if (message_->PartsCut()) failure += std::string(failure.empty() ? "" : " ") + PartsCutText(message_->PartsCutBy());
  if (!failure.empty()) throw kvmail::AttachmentsRefused(failure);
}

std::string CMailPop::SaveWithinLimit() {
  kvmail::AttachmentFolder folder(attachDir_);
  std::string refused;
  for (std::size_t i = 0; i < message_->AttachmentCount(); ++i) {
    // Forgets the path of an earlier ParseResult, so an attachment refused this time, say after
    // the limit was lowered, does not show its old file.
    savedPaths_[i].clear();
    const std::string& name = message_->AttachmentName(i);
    // Only content whose encoded form passes the limit is measured decoded:
    // that takes a decoding of its own.
    const std::int64_t most = message_->MostDecodedBytes(i);
    // The upper bound spares the decoding when it already fits. With the default limit of
    // 33554432, a bound of 20000000 is taken as it is, while 40000000, or a negative bound, leads
    // to DecodedSize. The size named in a refusal is therefore always the decoded one.
    const std::int64_t size = most >= 0 && most <= attachLimit_ ? most : message_->DecodedSize(i);
    if (size > attachLimit_) {
      refused += (refused.empty() ? "" : ", ") + ("\"" + name + "\" (" + std::to_string(size) + " bytes)");
      continue;
    }
    kvmail::AttachmentFolder::NewFile file = folder.Create(name);
    // Written with plain write(2): the flush of GMime's file stream is an
    // fsync, and this copy needs none, as the message stays in the mailbox
    // until what was made of it is committed.
    kvmail::GObjectPtr<GMimeStream> stream(g_mime_stream_pipe_new(file.fd.get()));
    // The descriptor stays with file.fd. If the stream owned it, it would close it as well, and
    // the Reset below would act on a descriptor already closed.
    g_mime_stream_pipe_set_owner(GMIME_STREAM_PIPE(stream.get()), FALSE);
    std::int64_t written = message_->WriteAttachment(i, stream.get());
    // The stream goes first, while the descriptor it refers to is still open.
    stream.reset();
    // The result of closing counts too, since a write error may show up only then.
    if (written < 0 || file.fd.Reset() != 0) {
      // No partly written file stays behind. The throw ends the loop: attachments saved before
      // keep their files and paths, later ones are not tried.
      unlink(file.path.c_str());
      throw TextError("Can't save attachment \"" + name + "\" as " + file.path + ".");
    }
    savedPaths_[i] = file.path;
  }
  return refused;
}

HRESULT CMailPop::SetTimeout(LONG timeout) {
  timeoutSeconds_ = kvmail::Pop3ReadTimeout(timeout);
  return S_OK;
}

// Read by GetLetter at each call, so it can be switched for a message already fetched.
HRESULT CMailPop::HtmlConvert(LONG enable) {
  htmlConvert_ = enable;
  return S_OK;
}

HRESULT CMailPop::GetRawMessage(Bstr* message) {
  if (!message) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetRawMessage()",
                     [&] { *message = Bstr(message_ ? message_->Raw() : std::string()); });
}

HRESULT CMailPop::UseSSL(LONG use) {
  useSsl_ = use != 0;
  return S_OK;
}

HRESULT CMailPop::GetMsgList() {
  // Dropped first: if the listing fails, Retrieve and Delete report an empty list instead of using
  // the old one. The deletions noted for a repeat go with it, and all earlier indices lose their
  // meaning.
  uidls_.reset();
  return GuardMethod(kProgId, "CMailPop::GetMsgList()", [&] { uidls_ = UidlList{pop_.Session(), pop_.Uidls(), {}}; });
}

HRESULT CMailPop::GetMsgsSize(LONG* size) {
  if (!size) return E_POINTER;
  *size = -1;
  // The total is capped to fit a LONG: 3000000000 bytes are reported as 2147483647.
  return GuardMethod(kProgId, "CMailPop::GetMsgsSize()",
                     [&] { *size = static_cast<LONG>(std::min<std::int64_t>(pop_.Stat().bytes, INT32_MAX)); });
}

HRESULT CMailPop::GetCountTo(LONG* count) {
  if (!count) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetCountTo()",
                     [&] { *count = static_cast<LONG>(Mailboxes(kvmail::AddressField::To).size()); });
}

HRESULT CMailPop::GetToByIndex(LONG index, Bstr* to) {
  if (!to) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetToByIndex()", [&] {
    auto recipients = Mailboxes(kvmail::AddressField::To);
    // An index outside the list gives an empty text, not a failure; GetCountTo gives the number of
    // valid ones.
    bool inside = index >= 0 && static_cast<std::size_t>(index) < recipients.size();
    *to = Bstr(inside ? recipients[static_cast<std::size_t>(index)].address : std::string());
  });
}

HRESULT CMailPop::GetMsgUidl(SHORT num, Bstr* uidl) {
  if (!uidl) return E_POINTER;
  // Answered from the stored list without the server, so it also works for an entry whose message
  // has since been deleted.
  return GuardMethod(kProgId, "CMailPop::GetMsgUidl()", [&] { *uidl = Bstr(Entry(num, "read mail").uidl); });
}

HRESULT CMailPop::GetUnreadableMessage(Bstr* message) {
  if (!message) return E_POINTER;
  return GuardMethod(kProgId, "CMailPop::GetUnreadableMessage()", [&] { *message = Bstr(unreadable_); });
}

HRESULT CMailPop::SetAttachSizeLimit(LONG bytes) {
  // Takes effect at the next ParseResult, also for a message already fetched.
  attachLimit_ = bytes < 1 ? kDefaultAttachLimit : bytes;
  return S_OK;
}
