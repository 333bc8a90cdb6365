#pragma once
// CCandidateStore: what the e-mail session makes of a message it has sorted:
// an inbox entry that keeps the whole raw message, or a candidate with its
// employments, skills and resume file; and the automatic reply to a stored
// candidate in the mail queue, written in the order asked for on a thread of
// its own while the next messages are stored. Duplicates are refused through the collections'
// CheckOne, by the message's key, which is stored with what the message
// became; the check and the save share one database session. Each store is
// one transaction of the data objects: it is either committed whole or not
// at all. Stores may run on several threads at once; the replies are asked
// for from one.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "com/Com.h"
#include "common/StoreWorker.h"
#include "parsedresume/ParsedResume.h"

class CEngineContext;
class CMailQueue;
struct IMailSmtp;

// The longest To, raw From and Subject kept of a message, in bytes: a
// header line's limit in RFC 5322. The database refuses longer ones.
inline constexpr std::size_t kMaxKeptFieldBytes = 998;
// The longest letter and attachment text kept, in bytes: the mail component
// and the converter cut longer ones. The database refuses longer ones.
inline constexpr std::size_t kMaxKeptTextBytes = std::size_t{4} << 20;

// A received message as the session read it.
struct ReceivedMessage {
  std::string to;          // IMailPop::GetTo, at most kMaxKeptFieldBytes
  std::string rawFrom;     // IMailPop::GetRawFrom, at most kMaxKeptFieldBytes
  std::string subject;     // at most kMaxKeptFieldBytes
  std::string letter;      // at most kMaxKeptTextBytes
  bool letterCut = false;  // the mail component cut it at its limit
  std::string date;        // IMailPop::GetDate
  std::string raw;         // the whole message
  std::string key;         // MessageKey: what the duplicate check knows it by
  bool automatic = false;  // sent by a program: no automatic reply
  // The mail component's text naming the attachments it did not save for
  // their size; "" when it saved them all. Appended to the stored letter.
  std::string refusedAttachments;
};

// The resume attachment of a message (absent when the resume was the letter).
struct ResumeAttachment {
  std::string text;
  std::string path;
};

enum class StoreOutcome { Added, Updated, Duplicate, Inbox, Unknown };

class CCandidateStore {
 public:
  CCandidateStore(CEngineContext& context, IMailSmtp& smtp, const CMailQueue& queue);

  // Stores the message as an inbox entry of the project: Inbox, or Duplicate
  // when it is there already. Throws ComError or TextError when it fails.
  StoreOutcome StoreInbox(const ReceivedMessage& message, LONG projectId);
  // Stores the parsed resume as a candidate of the project: Added, Updated,
  // Duplicate or Unknown. Throws ComError or TextError when storing fails.
  StoreOutcome StoreCandidate(const ReceivedMessage& message, LONG projectId, DATE parseDate,
                              const ParsedResume& resume, const std::optional<ResumeAttachment>& attachment);
  // Queues the automatic reply to a stored candidate's address, when the
  // settings ask for one and the address may have one; returns without
  // waiting for the replies asked for before. A failure is written as an
  // error line and changes nothing else.
  void WriteAutoReply(const ReceivedMessage& message, const std::string& address);
  // Returns once every automatic reply begun is in the mail queue (or its
  // failure written).
  void WaitForReplies();

 private:
  ComPtr<ICandidate> NewCandidate(const ReceivedMessage& message, LONG projectId, DATE parseDate,
                                  const ParsedResume& resume, const std::optional<ResumeAttachment>& attachment);
  // On the reply worker: writes the replies asked for until none is left.
  void WriteAskedReplies();
  void QueueAutoReply(const std::string& address);

  CEngineContext& context_;
  IMailSmtp& smtp_;
  const CMailQueue& queue_;
  long replyCounter_ = 0;
  // The addresses whose replies are still to be written, oldest first, and
  // whether the reply worker is writing them.
  std::mutex askedMutex_;
  std::deque<std::string> askedReplies_;
  bool writingReplies_ = false;
  // Last: it ends the reply in hand before the members it uses go.
  CStoreWorker replies_;
};
