#pragma once
// CAccountSession: one POP3 account of one project in an e-mail session:
// every message of the mailbox is sorted into spam, inbox entry, resume or
// nothing; handled messages are deleted when the settings say so; three
// summary lines close the account.
//
// A message is deleted only after what was made of it is committed, or when
// it is spam to be deleted; spam to be copied to the inbox goes once its
// inbox entry is committed or found there already. A candidate's message
// whose attachments were too large to keep beside the candidate goes once an
// inbox entry keeps it whole too. A message that cannot be read (corrupted)
// goes, when the settings say so, once it is kept as a file; else it stays,
// as one too large to fetch does, and is not fetched again while the program
// runs. One whose handling a local fault (the database, the disk, a folder,
// a converter) stopped is never deleted: its content is stored nowhere else.
// What one sender puts into the inbox is bounded (CInboxSenderBound); the
// rest stays. A mailbox whose handled messages are deleted is read for a
// bounded time a session (CEngineContext::MailboxTime); the messages after it
// stay for the next.
//
// Messages are read a few ahead of the one handled, on a thread of their own
// that also sends the deletions (CMailboxReader), and the attachment each
// will be examined by first is converted meanwhile on the converter pool;
// filters, parsing, counters and lines happen message after message, in the
// mailbox's order. The stores of a few messages run at once, each on whichever
// store worker is free, unless the database could tell two of them apart only
// in order (the same message, sender, recipient and date, or applicant) or
// both are weighed against their sender's Inbox bound, which a store asks:
// then the later one waits for the earlier to end. Stores are counted, and their
// messages deleted, in the mailbox's order: a store that ended before an
// earlier one waits for it to be counted, and frees its worker meanwhile.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "com/Com.h"
#include "parsedresume/ParsedResume.h"
#include "server/engine/CandidateStore.h"
#include "server/engine/ConverterPool.h"
#include "server/engine/MailboxReader.h"
#include "server/engine/MessageFolder.h"
#include "server/engine/MessageFolders.h"
#include "server/engine/ProjectTable.h"
#include "server/engine/SessionMessage.h"

class CEngineContext;
class CConverterProbe;
class CInboxSenderBound;
class CMailQueue;
class CStoreWorker;
struct IConvert;
struct IMailPop;
struct IMailSmtp;

// The objects one e-mail session works with.
struct SessionTools {
  IMailPop& pop;
  IConvert& converter;
  // Converts the attachments of the messages read ahead.
  CConverterPool& converters;
  CConverterProbe& probe;
  CCandidateStore& store;
  // What each sender may still put into the Inbox in this session.
  CInboxSenderBound& senderBound;
  // Each stores one message at a time while the next ones are read.
  std::span<CStoreWorker> storeWorkers;
};

struct AccountCounters {
  int total = 0;
  int forbidden = 0;
  int projected = 0;
  int nonProjected = 0;
  int corrupted = 0;
  int resume = 0;
  int nonResume = 0;
  int errors = 0;
  int added = 0;
  int updated = 0;
  int inbox = 0;
  int duplicates = 0;
  int transactionErrors = 0;
};

class CAccountSession {
 public:
  CAccountSession(CEngineContext& context, SessionTools& tools, const CProjectTable& projects,
                  const ProjectEntry& project, const AccountEntry& account, DATE parseDate);
  CAccountSession(const CAccountSession&) = delete;
  CAccountSession& operator=(const CAccountSession&) = delete;
  // Waits for the stores still running.
  ~CAccountSession();

  // Reads the mailbox and writes the summary. Throws nothing.
  void Run();

 private:
  enum class Verdict { Pass, SpamBySender, SpamByKeyword };

  // What the filters say of a message.
  struct Judgement {
    Verdict verdict = Verdict::Pass;
    bool inboxOnly = false;
  };

  using Message = SessionMessage;
  using Target = StoreTarget;

  void ReadMailbox();
  std::string RemedyFor(const ComError& error) const;
  void ReadMessages(SHORT count);
  // Whether the settings delete the messages handled (the mailbox's time applies then).
  bool HandledMessagesLeave() const;
  // Handles the messages in the mailbox's order while the mailbox's time lasts.
  void HandleMessages(SHORT count);
  bool MailboxTimeIsUp() const;
  // The messages the mailbox's time left unread, in the log.
  void TellMailboxTimeUp(int left);
  // On the reader's thread; throws nothing.
  std::unique_ptr<Message> Read(SHORT index);
  void ReadFields(Message& message);
  // Has the mail component save the message's attachments into its folder.
  void SaveAttachments(Message& message);
  // On the reader's second thread, once the message is read: what needs the
  // mail component no more (the headers the session reads itself, the
  // conversion begun); throws nothing.
  void Prepare(Message& message);
  // Gives the pool the attachment the session will look at first, when the
  // filters let the message's attachments be looked at.
  void BeginConversion(Message& message);
  void HandleMessage(std::unique_ptr<Message> message);
  // The steps of one message up to its store.
  void ExamineMessage(Message& message);
  Judgement Judge(const Message& message) const;
  // Counts the message; false when it is spam: dropped, or to be copied to
  // the inbox as it is.
  bool Filter(Message& message);
  // Examines the message's documents until a resume is found, up to a count
  // of them and while their conversions have taken less than the budget.
  void ExamineAttachments(Message& message);
  // The documents the budget left unexamined, in the log.
  void TellUnexamined(const Message& message, std::chrono::steady_clock::duration converting,
                      const std::vector<std::string>& names);
  // True when the attachment loop ends with this attachment; adds the time
  // its conversion took to `converting`.
  bool ExamineAttachment(Message& message, const std::string& path, std::chrono::steady_clock::duration& converting);
  // The conversion begun ahead for this attachment, or one made now within
  // the time given (what is left of the message's).
  CConverterPool::Outcome Convert(Message& message, const std::string& path, std::chrono::milliseconds within);
  void TryLetter(Message& message);
  // Decides where the message goes and takes the parser's results for a candidate.
  void PrepareStore(Message& message);
  // Whether the message, or its inbox copy, would go into the Inbox.
  static bool TakesFromBound(const Message& message);
  // On the store worker: the line telling that the message, or its inbox
  // copy, stays out of the Inbox because its sender has put enough into it
  // already; none when it goes in (it is then counted against the bound).
  std::string KeptOutOfInbox(const Message& message);
  // Counts the stores that have ended, oldest first, and waits for stores
  // to end until a store worker is free and none of those running must end
  // before the message's store begins.
  void MakeRoomFor(const Message& message);
  // Under storesMutex_: whether a store must end before the message's may begin.
  bool MustAwaitStore(const Message& message) const;
  bool StoreEnded(const Message& message);
  // True when the database could tell the two stores apart only in order.
  bool StoresMeet(const Message& earlier, const Message& later) const;
  // Hands the message to a free store worker.
  void BeginStore(std::unique_ptr<Message> message);
  CStoreWorker& FreeWorker();
  // On the store worker.
  void RunStore(Message& message);
  // Counts the stores that have ended, oldest first, up to one still running.
  void AccountEndedStores();
  // Waits for every store running and counts them.
  void FinishStores();
  // Waits for every store running and drops their messages uncounted.
  void AbandonStores();
  // Waits for the oldest store running and hands its message back.
  std::unique_ptr<Message> EndOldestStore();
  // Counts a stored message, queues its automatic reply and deletes it from
  // the mailbox when handled.
  void Account(std::unique_ptr<Message> done);
  void DeleteWhenHandled(SHORT index, const Message& message);
  // Counts the store's outcome.
  void Count(StoreOutcome outcome);
  // A message that could not be read, fetched or handled.
  void MessageFailed(Message& message, const ComError& error);
  void MessageFailed(const ComError& error);
  // An unreadable message is kept as a file and deleted when "Delete
  // Corrupted Emails" is set and the folder has room for it; else it stays,
  // as one too large to fetch does, and is not fetched again.
  void Unreadable(Message& message, const ComError& error);
  // The message stays in the mailbox, remembered so that it is told once.
  void StaysUnfetched(const Message& message, const std::string& failure);
  // Counts and tells the deletions the reader failed to send.
  void ReportFailedDeletions();
  void DropAsSpam(SHORT index, bool remove);
  // A blacklisted message kept: it becomes an inbox entry of the project.
  void CopySpamToInbox(Message& message);
  // True when a keyword filter whose own setting is filterSetting may use the keyword list.
  bool KeywordMatching(int filterSetting) const;
  bool IsProjected(const std::vector<std::string>& recipients) const;
  void WriteSummary();
  void Error(const std::string& text);

  CEngineContext& context_;
  SessionTools& tools_;
  const CProjectTable& projects_;
  const ProjectEntry& project_;
  const AccountEntry& account_;
  const DATE parseDate_;
  // The account, as the messages left unread are remembered by.
  const std::string mailbox_;
  AccountCounters counters_;
  // The messages' folders; declared before the messages that give them back.
  CMessageFolders folders_;
  // While the mailbox is read.
  std::optional<CMailboxReader> reader_;
  // When the session stops reading this mailbox (CEngineContext::MailboxTime).
  std::chrono::steady_clock::time_point mailboxEnds_;
  // The messages whose stores were begun and are not yet counted, in the
  // mailbox's order; one whose worker has gone on to a later store has none.
  std::deque<std::unique_ptr<Message>> storing_;
  // Guards the messages' storeEnded; told whenever a store ends.
  std::mutex storesMutex_;
  std::condition_variable storeEnded_;
};
