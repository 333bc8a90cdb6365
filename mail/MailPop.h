#pragma once
// CMailPop (MailPopObj): reads one POP3 mailbox for the server's mail session.
// The message list is the UIDL list of GetMsgList; Retrieve and Delete take an
// index into it, so indices stay valid while messages are deleted.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "mail/KVmail.h"
#include "mail/MimeMessage.h"
#include "mail/Pop3Client.h"

class CMailPop : public ComObjectRoot, public IMailPop, public SupportErrorInfoFor<IMailPop> {
 public:
  using Interfaces = InterfaceList<IMailPop, ISupportErrorInfo>;

  static constexpr const char* kProgId = "KVmail.MailPop.1";
  // Messages above this size are not fetched.
  static constexpr std::size_t kMaxMessageBytes = 100u * 1024 * 1024;
  // Attachments above this size are not saved unless SetAttachSizeLimit says otherwise.
  static constexpr std::int64_t kDefaultAttachLimit = 32 * 1024 * 1024;

  HRESULT Connect(const Bstr& server, const Bstr& login, const Bstr& password, SHORT port) override;
  HRESULT SetAttachDir(const Bstr& dir) override;
  HRESULT GetMsgCount(SHORT* count) override;
  HRESULT Close() override;
  HRESULT Retrieve(SHORT num) override;
  HRESULT Delete(SHORT num) override;
  HRESULT GetDate(Bstr* date) override;
  HRESULT GetRawFrom(Bstr* from) override;
  HRESULT GetRawTo(Bstr* to) override;
  HRESULT GetID(Bstr* id) override;
  HRESULT GetSubject(Bstr* subject) override;
  HRESULT GetAttachCount(SHORT* count) override;
  HRESULT GetAttachName(SHORT num, Bstr* attach) override;
  HRESULT GetLetter(Bstr* letter) override;
  HRESULT GetFrom(Bstr* from) override;
  HRESULT GetTo(Bstr* to) override;
  HRESULT ParseResult() override;
  HRESULT SetTimeout(LONG timeout) override;
  HRESULT HtmlConvert(LONG enable) override;
  HRESULT GetRawMessage(Bstr* message) override;
  HRESULT UseSSL(LONG use) override;
  HRESULT GetMsgList() override;
  HRESULT GetMsgsSize(LONG* size) override;
  HRESULT GetCountTo(LONG* count) override;
  HRESULT GetToByIndex(LONG index, Bstr* to) override;
  HRESULT GetAttachOriginalName(SHORT num, Bstr* name) override;
  HRESULT SetAttachSizeLimit(LONG bytes) override;
  HRESULT GetMsgUidl(SHORT num, Bstr* uidl) override;
  HRESULT GetUnreadableMessage(Bstr* message) override;

 private:
  struct UidlList {
    int session;  // the POP3 session the numbers belong to
    std::vector<kvmail::UidlEntry> entries;
    // The indices deleted so far: a session whose connection broke removed
    // none of its deletions, and the next session sends them again.
    std::set<SHORT> deleted;
  };

  // The list entry at `index`; `action` ("read mail", "delete message") words
  // the fixed failure texts.
  const kvmail::UidlEntry& Entry(SHORT index, const char* action) const;
  // The message number, in the current session, of the list entry at `index`.
  int MessageNumber(SHORT index, const char* action);
  void Renumber();
  // Sends again, in a new session, the deletions of the sessions before it.
  void DeleteAgain();
  void ThrowRefusedDeletions();
  // Getters' helpers: the given text, or `empty` without a fetched message.
  std::vector<kvmail::Mailbox> Mailboxes(kvmail::AddressField field) const;
  // The attachment index, or nullopt with *result set for a bad one.
  std::optional<std::size_t> AttachIndex(SHORT num, Bstr* result) const;
  void SaveAttachments();
  // Saves the attachments within the size limit; returns the others, named.
  std::string SaveWithinLimit();

  kvmail::Pop3Client pop_;
  bool useSsl_ = false;
  long timeoutSeconds_ = 30;
  std::string attachDir_;
  LONG htmlConvert_ = 0;
  std::int64_t attachLimit_ = kDefaultAttachLimit;
  std::optional<UidlList> uidls_;
  std::optional<kvmail::MimeMessage> message_;
  std::string unreadable_;               // the bytes of a message fetched that could not be read
  std::string fetchedAt_;                // date text of the fetch, for a message without a date
  std::vector<std::string> savedPaths_;  // per attachment, after ParseResult
};
