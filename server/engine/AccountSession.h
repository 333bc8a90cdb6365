#pragma once
// CAccountSession: one POP3 account of one project in an e-mail session:
// every message of the mailbox is sorted into spam, inbox entry, resume or
// nothing; handled messages are deleted when the settings say so; three
// summary lines close the account.
//
// A message is deleted only after what was made of it is committed, or when
// it is spam, or when the message itself cannot be read (corrupted). A local
// fault (the database, the disk, a folder, a converter) never deletes one:
// the message stays for the next session.

#include <memory>
#include <optional>
#include <string>

#include "com/Com.h"
#include "flow/ParsedResume.h"
#include "server/engine/CandidateStore.h"
#include "server/engine/MessageFolder.h"
#include "server/engine/ProjectTable.h"

class CEngineContext;
class CConverterProbe;
class CMailQueue;
class CStoreWorker;
struct IConvert;
struct IMailPop;
struct IMailSmtp;

// The objects one e-mail session works with.
struct SessionTools {
  IMailPop& pop;
  IConvert& converter;
  CConverterProbe& probe;
  CCandidateStore& store;
  // Stores one message while the next is read.
  CStoreWorker& storeWorker;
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
  // Waits for a store still running.
  ~CAccountSession();

  // Reads the mailbox and writes the summary. Throws nothing.
  void Run();

 private:
  enum class Target { None, Inbox, Candidate };

  // The state of the message in hand.
  struct Message {
    ReceivedMessage received;
    std::string senderAddress;
    bool projected = false;
    bool resumeFound = false;
    bool inboxOnly = false;
    std::optional<ResumeAttachment> attachment;
    Target target = Target::None;
    std::optional<ParsedResume> resume;
  };

  // A message whose store runs on the store worker, with the folder that
  // holds its attachment until it is stored.
  struct PendingStore {
    SHORT index = 0;
    Message message;
    std::optional<CMessageFolder> folder;
    std::optional<StoreOutcome> outcome;
    std::string failure;  // the error line of a store that failed
  };

  void ReadMailbox();
  void ReadMessages(SHORT count);
  void HandleMessage(SHORT index);
  // The steps of one message up to its store.
  void ReadMessage(PendingStore& message);
  // False when the message was dropped as spam.
  bool ReadAndFilter(SHORT index, Message& message, const CMessageFolder& folder);
  void ExamineAttachments(Message& message, const CMessageFolder& folder);
  // True when the attachment loop ends with this attachment.
  bool ExamineAttachment(Message& message, const std::string& path);
  void TryLetter(Message& message);
  // Decides where the message goes and takes the parser's results for a candidate.
  void PrepareStore(Message& message);
  // Hands the message to the store worker.
  void BeginStore(std::unique_ptr<PendingStore> message);
  // On the store worker.
  void RunStore(PendingStore& message);
  // Waits for the store begun last, counts it and deletes its message when handled.
  void FinishStore();
  void DeleteWhenHandled(SHORT index, const Message& message);
  void MessageFailed(SHORT index, const ComError& error);
  void DropAsSpam(SHORT index, int deleteSetting);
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
  AccountCounters counters_;
  std::unique_ptr<PendingStore> pending_;
};
