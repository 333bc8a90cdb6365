#include "server/engine/MailboxReader.h"

#include "mail/KVmail.h"

namespace {

// Messages read beyond the one handled, so that their attachments convert
// meanwhile and the reading goes on while the session waits for a store: as
// many as hold less than kMostBytesAhead, at most kMostAhead (each holds a
// folder and a conversion begun).
constexpr std::size_t kMostAhead = 64;
constexpr std::size_t kMostBytesAhead = std::size_t{4} << 20;
// The bytes the messages read and not let go may hold before reading waits:
// a message of any size is read once those before it hold less, so that a
// mailbox of large messages holds one at a time, with its store, as a
// mailbox of one would.
constexpr std::size_t kMostBytesHeld = std::size_t{32} << 20;

}  // namespace

CMailboxReader::CMailboxReader(IMailPop& pop, SHORT count, ReadMessage read, PrepareMessage prepare,
                               std::function<bool()> stopRequested)
    : pop_(pop),
      count_(count),
      read_(std::move(read)),
      prepare_(std::move(prepare)),
      stopRequested_(std::move(stopRequested)) {
  thread_.Begin([this] { Loop(); });
  preparer_.Begin([this] { PrepareLoop(); });
}

CMailboxReader::~CMailboxReader() { Finish(); }

std::unique_ptr<SessionMessage> CMailboxReader::Next() {
  std::unique_lock lock(mutex_);
  sessionWaits_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !readAhead_.empty() || finished_; });
  sessionWaits_ = false;
  if (readAhead_.empty()) return nullptr;
  std::unique_ptr<SessionMessage> message = std::move(readAhead_.front());
  readAhead_.pop_front();
  bytesAhead_ -= message->received.raw.size();
  changed_.notify_all();
  return message;
}

void CMailboxReader::LetGo(std::size_t bytes) {
  {
    std::lock_guard lock(mutex_);
    bytesHeld_ -= bytes;
  }
  changed_.notify_all();
}

void CMailboxReader::Delete(SHORT index) {
  std::lock_guard lock(mutex_);
  deletions_.push_back(index);
  changed_.notify_all();
}

std::vector<std::pair<SHORT, ComError>> CMailboxReader::TakeFailedDeletions() {
  std::lock_guard lock(mutex_);
  return std::exchange(failedDeletions_, {});
}

void CMailboxReader::Finish() {
  {
    std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  changed_.notify_all();
  thread_.Wait();
  preparer_.Wait();
  std::deque<std::unique_ptr<SessionMessage>> dropped, droppedUnprepared;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(readAhead_);
    droppedUnprepared.swap(toPrepare_);
  }
}

bool CMailboxReader::MayRead() const {
  if (next_ >= count_ || finishing_) return false;
  if (bytesHeld_ >= kMostBytesHeld) return false;
  const std::size_t ahead = toPrepare_.size() + readAhead_.size();
  if (ahead == 0 && sessionWaits_) return true;
  return !stopRequested_() && ahead < kMostAhead && bytesAhead_ < kMostBytesAhead;
}

bool CMailboxReader::SessionWaitsForRead() const {
  return toPrepare_.empty() && readAhead_.empty() && sessionWaits_ && MayRead();
}

void CMailboxReader::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !deletions_.empty() || finishing_ || MayRead(); });
    // A deletion takes effect only when the session ends: the message the
    // session waits for is read first.
    if (!deletions_.empty() && !SessionWaitsForRead()) {
      const SHORT deletion = deletions_.front();
      deletions_.pop_front();
      lock.unlock();
      Send(deletion);
      lock.lock();
      continue;
    }
    if (!MayRead()) break;  // finishing, every deletion sent
    const SHORT index = next_++;
    lock.unlock();
    std::unique_ptr<SessionMessage> message = read_(index);
    lock.lock();
    bytesHeld_ += message->received.raw.size();
    bytesAhead_ += message->received.raw.size();
    message->held = CHeldBytes(*this, message->received.raw.size());
    toPrepare_.push_back(std::move(message));
    changed_.notify_all();
  }
  readingEnded_ = true;
  changed_.notify_all();
}

void CMailboxReader::PrepareLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !toPrepare_.empty() || readingEnded_ || finishing_; });
    if (toPrepare_.empty() || finishing_) break;
    std::unique_ptr<SessionMessage> message = std::move(toPrepare_.front());
    toPrepare_.pop_front();
    lock.unlock();
    prepare_(*message);
    lock.lock();
    readAhead_.push_back(std::move(message));
    changed_.notify_all();
  }
  finished_ = true;
  changed_.notify_all();
}

void CMailboxReader::Send(SHORT index) {
  try {
    ThrowIfFailed(pop_.Delete(index));
  } catch (const ComError& error) {
    std::lock_guard lock(mutex_);
    failedDeletions_.emplace_back(index, error);
  }
}
