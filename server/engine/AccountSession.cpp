#include "server/engine/AccountSession.h"

#include <unistd.h>

#include <filesystem>

#include "common/StoreWorker.h"
#include "convert/KVConvert.h"
#include "mail/KVmail.h"
#include "server/engine/ConverterProbe.h"
#include "server/engine/CorruptedMessageFile.h"
#include "server/engine/EngineContext.h"
#include "server/engine/EngineTexts.h"
#include "server/engine/InboxSenderBound.h"
#include "server/engine/MailboxLock.h"
#include "server/engine/MessageFilters.h"
#include "server/engine/MessageFolder.h"
#include "server/engine/MessageHeaders.h"
#include "server/engine/MessageKey.h"
#include "server/engine/ThreadSessionHold.h"
#include "server/engine/WholeFile.h"
#include "text/Ascii.h"
#include "text/Utf8.h"

namespace {

using engine::kEmailConnector;

// A fault of this machine while a message was read: the message is not
// handled and stays in the mailbox.
class LocalFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The mail component names the failure when the message itself cannot be
// read (its header is missing or too large) or fetched (it is too large).
bool MeansCorrupted(const ComError& error) {
  return error.Kind() == static_cast<LONG>(MailError::kMessageUnreadable) ||
         error.Kind() == static_cast<LONG>(MailError::kMessageTooLarge);
}

std::string Text(IMailPop& pop, HRESULT (IMailPop::*getter)(Bstr*)) {
  Bstr value;
  ThrowIfFailed((pop.*getter)(&value));
  return value.Take();
}

// A header field as it is kept: cut to its bound at a character boundary.
std::string Field(IMailPop& pop, HRESULT (IMailPop::*getter)(Bstr*)) {
  return text::CutUtf8(Text(pop, getter), kMaxKeptFieldBytes);
}

std::string Extension(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return text::LowerAscii(path.substr(dot));
}

bool IsResumeExtension(const std::string& extension) {
  return extension == ".doc" || extension == ".rtf" || extension == ".txt" || extension == ".htm" ||
         extension == ".html";
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

// The documents of one message that are converted and parsed: an applicant's
// resume is one of the first few documents of a letter, and each costs a
// converter run and a parse, so that a letter of thousands of small
// documents held the session for hours. The time their conversions take in
// all is bounded too (CEngineContext::ConversionBudget).
constexpr std::size_t kMaxExaminedAttachments = 10;

// The duplicate check looks a message up by its whole key and by the key's
// first word.
std::string_view FirstWord(std::string_view key) { return key.substr(0, key.find(' ')); }

// Stores that have ended wait to be counted until those before them end too;
// a slow store holds at most this many messages besides its own.
constexpr std::size_t kMostStoresUncounted = 8;

}  // namespace

CAccountSession::CAccountSession(CEngineContext& context, SessionTools& tools, const CProjectTable& projects,
                                 const ProjectEntry& project, const AccountEntry& account, DATE parseDate)
    : context_(context),
      tools_(tools),
      projects_(projects),
      project_(project),
      account_(account),
      parseDate_(parseDate),
      mailbox_(account.server + "\t" + account.login + "\t" + std::to_string(account.port)),
      folders_(context.Folders().attachments) {}

CAccountSession::~CAccountSession() { AbandonStores(); }

void CAccountSession::AbandonStores() {
  for (const std::unique_ptr<Message>& message : storing_)
    if (message->storeWorker) message->storeWorker->Wait();
  storing_.clear();
}

void CAccountSession::Error(const std::string& text) { context_.Error(text); }

void CAccountSession::Run() {
  counters_ = AccountCounters{};
  if (account_.server.empty()) return;
  try {
    // Another server sharing the database may be reading this mailbox.
    CMailboxLock lock = CMailboxLock::TryLock(account_.server, account_.login, account_.port);
    if (lock.Held()) {
      ReadMailbox();
    } else {
      context_.Notice(std::string(kEmailConnector) + "The mailbox '" + account_.login + "' on '" + account_.server +
                      "' is being read by another server; skipped");
    }
  } catch (const ComError& error) {
    Error(engine::ComErrorText(kEmailConnector, error));
  } catch (const std::exception& error) {
    Error(std::string(kEmailConnector) + error.what());
  }
  WriteSummary();
}

// What the administrator can do about a failure, when the README says it.
std::string CAccountSession::RemedyFor(const ComError& error) const {
  if (error.Kind() != static_cast<LONG>(MailError::kCertificateNotTrusted)) return {};
  return " The certificate of the POP3 server '" + account_.server +
         "' is not trusted: the README's \"A mail server with a certificate of its own\" says how to trust it";
}

void CAccountSession::ReadMailbox() {
  IMailPop& pop = tools_.pop;
  SHORT count = 0;
  try {
    context_.Message(std::string(kEmailConnector) + "Connecting to '" + account_.server + "'...");
    // The account's SSL flag is honoured: implicit TLS when set (STARTTLS
    // whenever the server offers it otherwise).
    ThrowIfFailed(pop.UseSSL(account_.ssl));
    // The port as the mail component takes it: ports above 32767 wrap.
    ThrowIfFailed(pop.Connect(Bstr(account_.server), Bstr(account_.login), Bstr(account_.password),
                              static_cast<SHORT>(static_cast<USHORT>(account_.port))));
    ThrowIfFailed(pop.GetMsgList());
    ThrowIfFailed(pop.GetMsgCount(&count));
    LONG size = 0;
    ThrowIfFailed(pop.GetMsgsSize(&size));
    context_.Message(std::string(kEmailConnector) + "Mailbox contains: " + std::to_string(count) +
                     " messages. Total size: " + std::to_string(size) + " bytes");
    ReadMessages(count);
    ThrowIfFailed(pop.Close());
    if (count > 0) context_.Progress(engine::Bar::kMail, engine::BarStep::kEnd);
  } catch (const ComError& error) {
    // A failure before Close leaves the session unclosed: nothing marked is deleted.
    Error(engine::ComErrorText(kEmailConnector, error) + RemedyFor(error));
    context_.Progress(engine::Bar::kMail, engine::BarStep::kEnd);
  }
}

void CAccountSession::ReadMessages(SHORT count) {
  if (count <= 0) return;
  context_.Progress(engine::Bar::kMail, engine::BarStep::kStart, count);
  mailboxEnds_ = HandledMessagesLeave() ? std::chrono::steady_clock::now() + context_.MailboxTime()
                                        : std::chrono::steady_clock::time_point::max();
  reader_.emplace(
      tools_.pop, count, [this](SHORT index) { return Read(index); }, [this](Message& message) { Prepare(message); },
      [this] { return context_.State().AbortRequested() || MailboxTimeIsUp(); });
  try {
    HandleMessages(count);
  } catch (...) {
    // The messages stored let their bytes go before the reader goes.
    AbandonStores();
    reader_.reset();
    folders_.RemoveKept();
    throw;
  }
  // The messages read but not handled stay in the mailbox; their conversions
  // end and their folders go.
  reader_->Finish();
  ReportFailedDeletions();
  reader_.reset();
  folders_.RemoveKept();
}

void CAccountSession::HandleMessages(SHORT count) {
  for (SHORT n = 0; n < count; ++n) {
    if (context_.State().AbortRequested()) break;
    if (MailboxTimeIsUp()) {
      TellMailboxTimeUp(count - n);
      break;
    }
    std::unique_ptr<Message> message = reader_->Next();
    if (!message) break;
    counters_.total = n + 1;
    HandleMessage(std::move(message));
  }
  FinishStores();
  // The session's end removes the handled messages: their replies are written first.
  tools_.store.WaitForReplies();
}

// A mailbox that keeps its handled messages is read whole: stopping on time
// would leave every session with the same first messages and never reach the
// later ones.
bool CAccountSession::HandledMessagesLeave() const {
  const CServerSettings& settings = context_.Settings();
  return settings.GetDeleteProjectEmails() && settings.GetDeleteNonProjectEmails();
}

bool CAccountSession::MailboxTimeIsUp() const { return std::chrono::steady_clock::now() >= mailboxEnds_; }

void CAccountSession::TellMailboxTimeUp(int left) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(context_.MailboxTime()).count();
  context_.Notice(std::string(kEmailConnector) + "The mailbox '" + account_.login + "' on '" + account_.server +
                  "' was read for the " + std::to_string(seconds) + " s a session reads a mailbox: " +
                  std::to_string(left) + " messages are left in it for the next session");
}

std::unique_ptr<CAccountSession::Message> CAccountSession::Read(SHORT index) {
  auto message = std::make_unique<Message>();
  message->index = index;
  IMailPop& pop = tools_.pop;
  try {
    Bstr uidl;
    ThrowIfFailed(pop.GetMsgUidl(index, &uidl));
    message->uidl = uidl.str();
    if (context_.UnreadMessages().Knows(mailbox_, message->uidl)) {
      message->leftUnread = true;
      return message;
    }
    const HRESULT fetched = pop.Retrieve(index);
    if (FAILED(fetched)) {
      ComError error(fetched);
      if (error.Kind() == static_cast<LONG>(MailError::kMessageUnreadable)) {
        Bstr bytes;
        ThrowIfFailed(pop.GetUnreadableMessage(&bytes));
        message->received.raw = bytes.str();
      }
      throw error;
    }
    message->retrieved = true;
    ReadFields(*message);
  } catch (...) {
    message->readFailure = std::current_exception();
  }
  return message;
}

void CAccountSession::Prepare(Message& message) {
  if (!message.retrieved || message.readFailure) return;
  try {
    CMessageHeaders headers = CMessageHeaders::Parse(message.received.raw);
    message.received.automatic = headers.IsAutomatic();
    message.projected = IsProjected(headers.Recipients());
    BeginConversion(message);
  } catch (...) {
    message.readFailure = std::current_exception();
  }
}

void CAccountSession::ReadFields(Message& message) {
  // Each message's attachments go into a private folder of their own,
  // emptied when the message is done (CMessageFolders).
  message.folder = folders_.Take();
  if (!message.folder) throw LocalFault("Can't make a folder for the attachments in " + context_.Folders().attachments);
  IMailPop& pop = tools_.pop;
  ThrowIfFailed(pop.SetAttachDir(Bstr(message.folder->path())));
  SaveAttachments(message);
  ReceivedMessage& received = message.received;
  received.to = Field(pop, &IMailPop::GetTo);
  received.raw = Text(pop, &IMailPop::GetRawMessage);
  received.key = MessageKey(Text(pop, &IMailPop::GetID), received.raw);
  received.rawFrom = Field(pop, &IMailPop::GetRawFrom);
  message.senderAddress = Text(pop, &IMailPop::GetFrom);
  Bstr letter;
  const HRESULT gotLetter = pop.GetLetter(&letter);
  ThrowIfFailed(gotLetter);
  received.letter = letter.str();
  received.letterCut = gotLetter == S_FALSE;
  received.subject = Field(pop, &IMailPop::GetSubject);
  received.date = Text(pop, &IMailPop::GetDate);
  SHORT count = 0;
  ThrowIfFailed(pop.GetAttachCount(&count));
  for (SHORT i = 0; i < count; ++i) {
    Bstr name;
    ThrowIfFailed(pop.GetAttachName(i, &name));
    message.attachments.push_back(name.str());
  }
}

// An attachment too large to save leaves the rest of the message to be read:
// the others are examined and the message is stored naming the one left out.
void CAccountSession::SaveAttachments(Message& message) {
  const HRESULT saved = tools_.pop.ParseResult();
  if (SUCCEEDED(saved)) return;
  ComError error(saved);
  if (error.Kind() != static_cast<LONG>(MailError::kAttachmentsRefused)) throw error;
  message.received.refusedAttachments = error.Description();
}

void CAccountSession::BeginConversion(Message& message) {
  if (!message.projected) return;
  Judgement judgement = Judge(message);
  if (judgement.verdict != Verdict::Pass || judgement.inboxOnly) return;
  for (const std::string& path : message.attachments) {
    if (!message.folder->Holds(path) || !IsResumeExtension(Extension(path))) continue;
    // The message's first conversion: the whole of its time is left.
    message.conversion.emplace(tools_.converters.Convert(path, context_.ConversionBudget()));
    return;
  }
}

// A message is filtered, converted and parsed while the ones before it are
// stored; its step is shown once its store may begin.
void CAccountSession::HandleMessage(std::unique_ptr<Message> message) {
  const bool retrieved = message->retrieved;
  try {
    if (message->leftUnread) {
      ++counters_.corrupted;
      message.reset();
    } else {
      if (message->readFailure) std::rethrow_exception(message->readFailure);
      ExamineMessage(*message);
    }
  } catch (const ComError& error) {
    MessageFailed(*message, error);
    message.reset();
  } catch (const std::exception& error) {
    ++counters_.errors;
    Error(std::string(kEmailConnector) + error.what() + " The message stays in the mailbox.");
    message.reset();
  }
  const bool stores = message && message->target != Target::None;
  if (stores) MakeRoomFor(*message);
  if (retrieved) context_.Progress(engine::Bar::kMail, engine::BarStep::kStep);
  if (stores) BeginStore(std::move(message));
  AccountEndedStores();
  ReportFailedDeletions();
}

void CAccountSession::ExamineMessage(Message& message) {
  const ReceivedMessage& received = message.received;
  if (!received.refusedAttachments.empty()) {
    Error(std::string(kEmailConnector) + "The message '" + received.subject + "' from " + received.rawFrom + ": " +
          received.refusedAttachments);
  }
  if (received.letterCut)
    context_.Notice(std::string(kEmailConnector) + "The letter of the message '" + received.subject +
                    "' was cut at its length limit");
  if (Filter(message)) {
    if (!message.inboxOnly) ExamineAttachments(message);
    // A conversion begun for an attachment the filters now keep from being looked at.
    message.conversion.reset();
    TryLetter(message);
    if (message.projected && !message.resumeFound) ++counters_.nonResume;
    PrepareStore(message);
  }
}

void CAccountSession::MessageFailed(Message& message, const ComError& error) {
  if (MeansCorrupted(error))
    Unreadable(message, error);
  else
    MessageFailed(error);
}

// A message whose handling failed stays in the mailbox, to be handled again.
void CAccountSession::MessageFailed(const ComError& error) {
  ++(MeansCorrupted(error) ? counters_.corrupted : counters_.errors);
  Error(engine::ComErrorText(kEmailConnector, error) + " The message stays in the mailbox.");
}

// Nothing leaves the mailbox that is stored nowhere: an unreadable message
// is deleted only once its bytes are kept. One that stays is not fetched
// again, so that it is told once, not every session.
void CAccountSession::Unreadable(Message& message, const ComError& error) {
  ++counters_.corrupted;
  const std::string failure = engine::ComErrorText(kEmailConnector, error);
  const bool unreadable = error.Kind() == static_cast<LONG>(MailError::kMessageUnreadable);
  if (unreadable && context_.Settings().GetDeleteCorruptedEmails()) {
    try {
      const std::string path = KeepCorruptedMessage(context_.Folders().corrupted, message.received.raw);
      Error(failure + " It is kept in '" + path + "' and deleted from the mailbox.");
      reader_->Delete(message.index);
      return;
    } catch (const CorruptedFolderFull& full) {
      StaysUnfetched(message, failure + " " + full.what() + ".");
      return;
    } catch (const TextError& fault) {
      Error(failure + " " + fault.what() + ": the message stays in the mailbox.");
      return;
    }
  }
  StaysUnfetched(message, failure);
}

void CAccountSession::StaysUnfetched(const Message& message, const std::string& failure) {
  context_.UnreadMessages().Remember(mailbox_, message.uidl);
  Error(failure + " The message stays in the mailbox and is not fetched again.");
}

void CAccountSession::ReportFailedDeletions() {
  for (const auto& failed : reader_->TakeFailedDeletions()) MessageFailed(failed.second);
}

CAccountSession::Judgement CAccountSession::Judge(const Message& message) const {
  const CServerSettings& settings = context_.Settings();
  if (settings.GetSpamFilterEmailsEnabled() && engine::SenderIsListed(message.senderAddress, context_.Senders()))
    return {Verdict::SpamBySender, false};
  const std::string subjectAndLetter = message.received.subject + "  " + message.received.letter;
  if (settings.GetSpamFilterKeywordsEnabled() && engine::HasWholeWord(subjectAndLetter, context_.SpamKeywords()))
    return {Verdict::SpamByKeyword, false};
  return {Verdict::Pass, KeywordMatching(settings.GetInboxFilterEnabled()) &&
                             engine::HasWholeWord(subjectAndLetter, context_.Keywords())};
}

bool CAccountSession::Filter(Message& message) {
  const CServerSettings& settings = context_.Settings();
  Judgement judgement = Judge(message);
  switch (judgement.verdict) {
    case Verdict::SpamBySender:
      if (settings.GetDeleteSpamEmails())
        DropAsSpam(message.index, true);
      else
        CopySpamToInbox(message);
      return false;
    case Verdict::SpamByKeyword:
      DropAsSpam(message.index, settings.GetDeleteSpam() != 0);
      return false;
    case Verdict::Pass:
      break;
  }
  ++(message.projected ? counters_.projected : counters_.nonProjected);
  message.inboxOnly = judgement.inboxOnly;
  return true;
}

// The keyword list ("BadWords.dat") is matched only while "Enable keywords
// matching" of the Antispam page ("Spam Filter Keywords Enabled") is set.
bool CAccountSession::KeywordMatching(int filterSetting) const {
  return filterSetting && context_.Settings().GetSpamFilterKeywordsEnabled();
}

void CAccountSession::DropAsSpam(SHORT index, bool remove) {
  ++counters_.forbidden;
  if (remove) reader_->Delete(index);
}

// Stored as any letter the server does not parse, under the message's key:
// fetched again, it is found there and not stored twice.
void CAccountSession::CopySpamToInbox(Message& message) {
  ++counters_.forbidden;
  message.spamCopy = true;
  message.target = Target::Inbox;
}

bool CAccountSession::IsProjected(const std::vector<std::string>& recipients) const {
  for (const AccountEntry& account : projects_.AccountsOf(project_)) {
    // An account without an address names no recipient.
    if (account.address.empty()) continue;
    for (const std::string& recipient : recipients)
      if (text::LowerAscii(recipient) == account.address) return true;
  }
  return false;
}

void CAccountSession::ExamineAttachments(Message& message) {
  std::size_t examined = 0;
  std::chrono::steady_clock::duration converting{};
  std::vector<std::string> unexamined;
  for (const std::string& path : message.attachments) {
    // Only a file the mail component saved in this message's folder is touched.
    if (!message.folder->Holds(path)) continue;
    if (!message.projected || !IsResumeExtension(Extension(path))) {
      RemoveFile(path);
      continue;
    }
    if (examined == kMaxExaminedAttachments) {
      context_.Notice(std::string(kEmailConnector) + "The message '" + message.received.subject + "' has more than " +
                      std::to_string(kMaxExaminedAttachments) +
                      " documents that may be resumes: the ones after those were not looked at");
      break;
    }
    ++examined;
    if (converting >= context_.ConversionBudget()) {
      unexamined.push_back(std::filesystem::path(path).filename().string());
      RemoveFile(path);
      continue;
    }
    if (ExamineAttachment(message, path, converting)) break;
  }
  if (!unexamined.empty()) TellUnexamined(message, converting, unexamined);
}

void CAccountSession::TellUnexamined(const Message& message, std::chrono::steady_clock::duration converting,
                                     const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "'" : ", '") + name + "'";
  const auto seconds = [](auto duration) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
  };
  context_.Notice(std::string(kEmailConnector) + "The documents of the message '" + message.received.subject +
                  "' took " + seconds(converting) + " s to convert, a message's documents may take " +
                  seconds(context_.ConversionBudget()) + " s: " + list + " not looked at");
}

bool CAccountSession::ExamineAttachment(Message& message, const std::string& path,
                                        std::chrono::steady_clock::duration& converting) {
  IParsings& parser = *context_.Parser().Get();
  const std::string textPath = path + ".txt";
  try {
    CConverterPool::Outcome converted =
        Convert(message, path, context_.ConversionBudget() - std::chrono::ceil<std::chrono::milliseconds>(converting));
    converting += converted.took;
    if (FAILED(converted.result)) {
      const ComError& failure = *converted.error;
      // A good document that does not convert either: the fault is this machine's.
      if (!tools_.probe.Works(Extension(path)))
        throw LocalFault(engine::ComErrorText(kEmailConnector, failure).substr(kEmailConnector.size()));
      throw failure;
    }
    // The converter cut a text past its length limit; the rest is examined.
    if (converted.result == S_FALSE)
      context_.Notice(std::string(kEmailConnector) + "The text of '" + std::filesystem::path(path).filename().string() +
                      "' in the message '" + message.received.subject + "' was cut at its length limit");
    std::string text;
    try {
      text = ReadWholeFile(textPath);
    } catch (const TextError& error) {
      throw LocalFault(error.what());
    }
    GiveSenderName(parser, message.received.rawFrom);
    ThrowIfFailed(parser.loadResume(Bstr(text)));
    LONG isResume = 0;
    ThrowIfFailed(parser.isResume(&isResume));
    RemoveFile(textPath);
    if (isResume) {
      if (KeywordMatching(context_.Settings().GetInboxFilterAttachesEnabled()) &&
          engine::HasWholeWord(text, context_.Keywords())) {
        message.inboxOnly = true;
        RemoveFile(path);
        return true;
      }
      message.resumeFound = true;
      ++counters_.resume;
      message.attachment = ResumeAttachment{std::move(text), path};
      return true;
    }
  } catch (const ComError& error) {
    ++counters_.errors;
    Error(engine::ComErrorText(kEmailConnector, error));
    RemoveFile(textPath);
  }
  RemoveFile(path);
  return false;
}

CConverterPool::Outcome CAccountSession::Convert(Message& message, const std::string& path,
                                                 std::chrono::milliseconds within) {
  if (message.conversion && message.conversion->Path() == path) {
    CConverterPool::Outcome outcome = message.conversion->Wait();
    message.conversion.reset();
    return outcome;
  }
  // An attachment looked at after the first that was no resume.
  return CConverterPool::ConvertHere(tools_.converter, path, within);
}

void CAccountSession::TryLetter(Message& message) {
  if (message.resumeFound || !message.projected || message.inboxOnly || message.received.letter.empty()) return;
  IParsings& parser = *context_.Parser().Get();
  try {
    GiveSenderName(parser, message.received.rawFrom);
    ThrowIfFailed(parser.loadResume(Bstr(message.received.letter)));
    LONG isResume = 0;
    ThrowIfFailed(parser.isResume(&isResume));
    if (isResume) {
      message.resumeFound = true;
      ++counters_.resume;
    } else {
      message.inboxOnly = true;
    }
  } catch (const ComError& error) {
    ++counters_.errors;
    Error(engine::ComErrorText(kEmailConnector, error));
  }
}

void CAccountSession::PrepareStore(Message& message) {
  bool toInbox = (!message.resumeFound && message.projected) ||
                 (!message.projected && context_.Settings().GetWriteNonProjectEmailsToInbox()) || message.inboxOnly;
  bool toCandidates = message.resumeFound && message.projected && !message.inboxOnly;
  if (!toInbox && !toCandidates) return;
  if (toInbox) {
    message.target = Target::Inbox;
    return;
  }
  try {
    // The parser goes on to the next message while this one is stored.
    message.resume = ParsedResume::ReadFrom(*context_.Parser().Get());
    message.target = Target::Candidate;
    message.inboxCopy = !message.received.refusedAttachments.empty();
  } catch (const ComError& error) {
    ++counters_.transactionErrors;
    Error(engine::ComErrorText(kEmailConnector, error));
  }
}

bool CAccountSession::TakesFromBound(const Message& message) {
  return message.target == Target::Inbox || message.inboxCopy;
}

std::string CAccountSession::KeptOutOfInbox(const Message& message) {
  if (!TakesFromBound(message)) return {};
  CInboxSenderBound& bound = tools_.senderBound;
  if (bound.Take(message.senderAddress, static_cast<std::int64_t>(message.received.raw.size()))) return {};
  return std::string(kEmailConnector) + "The sender '" + message.senderAddress + "' has put " +
         std::to_string(bound.Used(message.senderAddress)) +
         " bytes into the Inbox in the last 24 hours, the limit is " + std::to_string(bound.Limit()) +
         ": the message '" + message.received.subject + "' stays in the mailbox";
}

void CAccountSession::MakeRoomFor(const Message& message) {
  for (;;) {
    AccountEndedStores();
    std::unique_lock lock(storesMutex_);
    // The oldest ended since: counted first.
    if (!storing_.empty() && storing_.front()->storeEnded) continue;
    if (!MustAwaitStore(message)) return;
    storeEnded_.wait(lock);
  }
}

bool CAccountSession::MustAwaitStore(const Message& message) const {
  std::size_t running = 0;
  for (const std::unique_ptr<Message>& earlier : storing_) {
    if (earlier->storeEnded) continue;
    if (StoresMeet(*earlier, message)) return true;
    ++running;
  }
  return running >= tools_.storeWorkers.size() || storing_.size() >= kMostStoresUncounted;
}

bool CAccountSession::StoreEnded(const Message& message) {
  std::lock_guard lock(storesMutex_);
  return message.storeEnded;
}

bool CAccountSession::StoresMeet(const Message& earlier, const Message& later) const {
  const ReceivedMessage& a = earlier.received;
  const ReceivedMessage& b = later.received;
  if (FirstWord(a.key) == FirstWord(b.key)) return true;
  if (a.date == b.date && text::MayEqualIgnoringCase(a.rawFrom, b.rawFrom) && text::MayEqualIgnoringCase(a.to, b.to))
    return true;
  // A sender's messages are weighed against its bound one after the other.
  if (tools_.senderBound.Limit() > 0 && TakesFromBound(earlier) && TakesFromBound(later) &&
      text::MayEqualIgnoringCase(earlier.senderAddress, later.senderAddress))
    return true;
  // A candidate is found again by its e-mail address.
  if (!earlier.resume || !later.resume) return false;
  const std::string& email = earlier.resume->email.str();
  return !email.empty() && text::MayEqualIgnoringCase(email, later.resume->email.str());
}

void CAccountSession::BeginStore(std::unique_ptr<Message> message) {
  CStoreWorker& worker = FreeWorker();
  // The store the worker ran last has ended: its message, not yet counted, keeps no worker.
  for (const std::unique_ptr<Message>& earlier : storing_)
    if (earlier->storeWorker == &worker) earlier->storeWorker = nullptr;
  message->storeWorker = &worker;
  Message& job = *message;
  storing_.push_back(std::move(message));
  worker.Begin([this, &job] {
    RunStore(job);
    {
      std::lock_guard lock(storesMutex_);
      job.storeEnded = true;
    }
    storeEnded_.notify_all();
  });
}

void CAccountSession::RunStore(Message& message) {
  try {
    // The sender's bound is asked on the store's database session.
    CThreadSessionHold oneSession;
    message.keptOut = KeptOutOfInbox(message);
    const bool inboxTakes = message.keptOut.empty();
    if (message.target == Target::Candidate)
      message.outcome = tools_.store.StoreCandidate(message.received, project_.projectId, parseDate_, *message.resume,
                                                    message.attachment);
    else if (inboxTakes)
      message.outcome = tools_.store.StoreInbox(message.received, project_.projectId);
    if (message.inboxCopy && inboxTakes)
      message.copyOutcome = tools_.store.StoreInbox(message.received, project_.projectId);
  } catch (const ComError& error) {
    message.failure = engine::ComErrorText(kEmailConnector, error);
  } catch (const std::exception& error) {
    message.failure = error.what();
  }
  // Stored or not, the message's bytes are not needed any more: the reader
  // may read the next large message while this one waits to be counted.
  std::string().swap(message.received.raw);
  message.held.LetGo();
}

// A worker whose last store has ended, once its job has returned. MakeRoomFor
// left fewer stores running than there are workers.
CStoreWorker& CAccountSession::FreeWorker() {
  for (CStoreWorker& worker : tools_.storeWorkers) {
    bool running = false;
    {
      std::lock_guard lock(storesMutex_);
      for (const std::unique_ptr<Message>& earlier : storing_)
        running = running || (earlier->storeWorker == &worker && !earlier->storeEnded);
    }
    if (running) continue;
    worker.Wait();
    return worker;
  }
  CStoreWorker& worker = tools_.storeWorkers.front();
  worker.Wait();
  return worker;
}

void CAccountSession::AccountEndedStores() {
  while (!storing_.empty() && StoreEnded(*storing_.front())) Account(EndOldestStore());
}

void CAccountSession::FinishStores() {
  while (!storing_.empty()) Account(EndOldestStore());
}

std::unique_ptr<CAccountSession::Message> CAccountSession::EndOldestStore() {
  std::unique_ptr<Message> done = std::move(storing_.front());
  storing_.pop_front();
  if (done->storeWorker) done->storeWorker->Wait();
  done->storeWorker = nullptr;
  return done;
}

void CAccountSession::Account(std::unique_ptr<Message> done) {
  if (!done->keptOut.empty()) {
    context_.Notice(done->keptOut);
    // The message stays in the mailbox; a candidate's message, without its inbox copy.
    if (done->target == Target::Inbox) return;
    done->inboxCopy = false;
  }
  if (!done->outcome) {
    ++counters_.transactionErrors;
    Error(done->failure);
    return;
  }
  Count(*done->outcome);
  if (done->target == Target::Candidate && *done->outcome != StoreOutcome::Duplicate)
    tools_.store.WriteAutoReply(done->received, done->resume->email.str());
  if (done->inboxCopy) {
    if (!done->copyOutcome) {
      ++counters_.transactionErrors;
      Error(done->failure);
      return;
    }
    // A copy the inbox holds already (the message was fetched again) counts for nothing.
    if (*done->copyOutcome == StoreOutcome::Inbox) Count(*done->copyOutcome);
  }
  if (*done->outcome == StoreOutcome::Unknown) return;
  // Only now, with what the message became committed, may it leave the mailbox.
  DeleteWhenHandled(done->index, *done);
}

void CAccountSession::Count(StoreOutcome outcome) {
  switch (outcome) {
    case StoreOutcome::Added:
      ++counters_.added;
      break;
    case StoreOutcome::Updated:
      ++counters_.updated;
      break;
    case StoreOutcome::Inbox:
      ++counters_.inbox;
      break;
    case StoreOutcome::Duplicate:
      ++counters_.duplicates;
      break;
    case StoreOutcome::Unknown:
      break;
  }
}

void CAccountSession::DeleteWhenHandled(SHORT index, const Message& message) {
  const CServerSettings& settings = context_.Settings();
  // Spam copied to the inbox leaves whatever the other settings say: left,
  // it would be fetched and dropped again by every session.
  bool remove = message.spamCopy ||
                (message.projected ? settings.GetDeleteProjectEmails() : settings.GetDeleteNonProjectEmails());
  if (!remove) return;
  // Only an inbox entry keeps the whole message, with the attachments that were not saved.
  if (!message.received.refusedAttachments.empty() && message.target != Target::Inbox && !message.inboxCopy) {
    context_.Notice(std::string(kEmailConnector) + "The message '" + message.received.subject + "' from " +
                    message.received.rawFrom + " keeps attachments that were not saved: it stays in the mailbox.");
    return;
  }
  reader_->Delete(index);
}

void CAccountSession::WriteSummary() {
  const AccountCounters& c = counters_;
  context_.Message(std::string(kEmailConnector) + "Total received: " + std::to_string(c.total) +
                   ". Forbidden: " + std::to_string(c.forbidden) + ". Projected: " + std::to_string(c.projected) +
                   ". NonProjected: " + std::to_string(c.nonProjected) + ". Corrupted: " + std::to_string(c.corrupted) +
                   ".");
  context_.Message(std::string(engine::kParsingReport) + "Resume: " + std::to_string(c.resume) +
                   ", NonResume: " + std::to_string(c.nonResume) + ". Internal errors: " + std::to_string(c.errors));
  context_.Message(std::string(engine::kDatabasePrefix) + "Resume (added: " + std::to_string(c.added) +
                   ", updated: " + std::to_string(c.updated) + "). Added to Inbox: " + std::to_string(c.inbox) +
                   ". Duplicate messages: " + std::to_string(c.duplicates) +
                   ". Transaction Errors: " + std::to_string(c.transactionErrors));
}
