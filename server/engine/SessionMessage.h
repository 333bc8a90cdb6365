#pragma once
// One message of an account's e-mail session from its reading on. It is read
// ahead of its handling: what the mail component gave, the private folder of
// its attachments and the conversion begun for the attachment the session
// will look at first. Then what the session made of it, and its store, which
// runs on a store worker while the next messages are handled.

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "com/Com.h"
#include "parsedresume/ParsedResume.h"
#include "server/engine/CandidateStore.h"
#include "server/engine/ConverterPool.h"
#include "server/engine/HeldBytes.h"
#include "server/engine/MessageFolder.h"

class CStoreWorker;

enum class StoreTarget { None, Inbox, Candidate };

struct SessionMessage {
  SHORT index = 0;
  std::string uidl;
  // Not fetched: a message found earlier to be unreadable or too large.
  bool leftUnread = false;
  bool retrieved = false;
  // A failure of its reading, raised again when the message is handled.
  std::exception_ptr readFailure;
  // What the mail component gave; of an unreadable message, only its bytes.
  ReceivedMessage received;
  // Its bytes, as the reader counts them, until its store has ended.
  CHeldBytes held;
  std::string senderAddress;
  std::vector<std::string> attachments;  // the files as the mail component saved them
  bool projected = false;
  std::optional<CMessageFolder> folder;
  // Declared after the folder: ended before the folder goes.
  std::optional<CConverterPool::Conversion> conversion;

  bool resumeFound = false;
  bool inboxOnly = false;
  // A blacklisted message the settings copy to the inbox.
  bool spamCopy = false;
  std::optional<ResumeAttachment> attachment;
  StoreTarget target = StoreTarget::None;
  // A candidate's message that keeps attachments that were not saved is also
  // kept whole as an inbox entry.
  bool inboxCopy = false;
  std::optional<ParsedResume> resume;

  CStoreWorker* storeWorker = nullptr;  // from its store's beginning until the worker takes another
  bool storeEnded = false;              // set by its store worker under the session's lock
  std::optional<StoreOutcome> outcome;
  std::optional<StoreOutcome> copyOutcome;  // of the inbox copy
  std::string failure;                      // the error line of a store that failed
  // Told by its store: the line saying that the sender's bound kept the
  // message, or its inbox copy, out of the Inbox.
  std::string keptOut;
};
