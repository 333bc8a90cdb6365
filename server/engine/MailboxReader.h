#pragma once
// CMailboxReader: the mailbox side of an account's e-mail session, on a
// thread of its own. It reads the messages in the mailbox's order, some
// ahead of the one the session handles (up to a count and a size), and sends
// the deletions the session asks for between its reads, so that the session
// does not wait on the mail server for either. While it runs, the mail
// component is used by its thread alone. A second thread prepares each
// message read, in the mailbox's order, with what needs the mail component
// no more (the headers the session reads itself, the conversion begun), so
// that the first goes on reading meanwhile.
//
// The bytes of the messages read are held until their stores end or the
// messages go, whether they wait ahead, are handled or are being stored:
// the next message is read only while those hold less than a bound, so that
// large messages are held one at a time.
//
// A stop keeps it from reading further ahead; a message the session waits for
// is still read. Deletions asked for are all sent before it ends.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "com/Com.h"
#include "common/StoreWorker.h"
#include "server/engine/SessionMessage.h"

struct IMailPop;

class CMailboxReader {
 public:
  // Reads the message at a position; throws nothing (a failure is kept in the message).
  using ReadMessage = std::function<std::unique_ptr<SessionMessage>(SHORT index)>;
  // Prepares a message read, before the session takes it; throws nothing.
  using PrepareMessage = std::function<void(SessionMessage& message)>;

  // Begins reading messages 0 .. count - 1.
  CMailboxReader(IMailPop& pop, SHORT count, ReadMessage read, PrepareMessage prepare,
                 std::function<bool()> stopRequested);
  CMailboxReader(const CMailboxReader&) = delete;
  CMailboxReader& operator=(const CMailboxReader&) = delete;
  // Finish, when it was not called.
  ~CMailboxReader();

  // The next message, once read; none when the reader has ended.
  std::unique_ptr<SessionMessage> Next();
  // Asks for the message's deletion, sent before the next read. A failure
  // is kept for TakeFailedDeletions.
  void Delete(SHORT index);
  // A message's bytes are no longer held (CHeldBytes).
  void LetGo(std::size_t bytes);
  // The deletions that failed since the last call, with their errors.
  std::vector<std::pair<SHORT, ComError>> TakeFailedDeletions();
  // Sends the deletions asked for and ends the thread; the messages read and
  // not taken are dropped.
  void Finish();

 private:
  void Loop();
  void PrepareLoop();
  // Under the lock: whether the next message may be read now.
  bool MayRead() const;
  // Under the lock: whether the session waits for a message that may be read now.
  bool SessionWaitsForRead() const;
  void Send(SHORT index);

  IMailPop& pop_;
  const SHORT count_;
  const ReadMessage read_;
  const PrepareMessage prepare_;
  const std::function<bool()> stopRequested_;

  std::mutex mutex_;
  std::condition_variable changed_;
  // Read, in the mailbox's order: those to prepare, then those prepared.
  std::deque<std::unique_ptr<SessionMessage>> toPrepare_;
  std::deque<std::unique_ptr<SessionMessage>> readAhead_;
  // Of the messages read and not let go.
  std::size_t bytesHeld_ = 0;
  // Of the messages read and not yet taken by the session, prepared or not.
  std::size_t bytesAhead_ = 0;
  SHORT next_ = 0;
  bool sessionWaits_ = false;
  std::deque<SHORT> deletions_;
  std::vector<std::pair<SHORT, ComError>> failedDeletions_;
  bool finishing_ = false;
  bool readingEnded_ = false;
  bool finished_ = false;
  // Last: their threads end before the members they use go.
  CStoreWorker thread_;
  CStoreWorker preparer_;
};
