#include "mail/Pop3Client.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <unordered_map>

#include "com/ComError.h"
#include "mail/MailFailure.h"
#include "mail/MailText.h"

namespace kvmail {

long Pop3ReadTimeout(long requested) { return (requested > 180 || requested < 1) ? 30 : requested; }

namespace {

constexpr std::size_t kMaxListingBytes = 16 * 1024 * 1024;
// The pace below which a session is given up once it lasts a read time-out:
// a server that answers promptly but sends a message a few bytes a second
// would hold the session for ever (100 MiB takes at most two hours at it).
constexpr long kMinBytesPerSecond = 16 * 1024;
// The time QUIT may take a deleted message on top of the read time-out: a
// server removes the messages at QUIT (Dovecot took 44 s for the 32,767 a
// session may list, 1.3 ms each on a busy machine), so QUIT may wait up to
// five and a half minutes more.
constexpr long kQuitMillisecondsPerDeletion = 10;

// The most DELEs sent ahead before their answers are read: the answers
// must not fill the connection's buffers while the server waits to send more.
constexpr std::size_t kMostDeletionsAhead = 256;

bool IsPositive(const std::string& reply) { return reply.rfind("+OK", 0) == 0; }

// Whether the capabilities the server listed last during the login (after
// STARTTLS, the list libcurl asked for again) hold PIPELINING. CAPA is the
// only multi-line answer of the login: its lines stand between a "+OK"
// line and a "." line.
bool ListsPipelining(const std::vector<std::string>& lines) {
  auto end = std::find(lines.rbegin(), lines.rend(), ".");
  if (end == lines.rend()) return false;
  for (auto line = std::next(end); line != lines.rend() && !IsPositive(*line); ++line) {
    std::string name = line->substr(0, line->find(' '));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    if (name == "PIPELINING") return true;
  }
  return false;
}

}  // namespace

Pop3Channel& Pop3Client::Channel() {
  if (!connection_ && reconnect_) Open(address_);
  if (!connection_) throw TextError("Not connected to a POP3 server.");
  return *channel_;
}

void Pop3Client::Drop() {
  channel_.reset();
  connection_.reset();
  unansweredDeletions_.clear();
  reconnect_ = false;
}

long Pop3Client::QuitTimeout() const {
  return address_.timeoutSeconds + deletions_ * kQuitMillisecondsPerDeletion / 1000;
}

void Pop3Client::Broke(const Pop3Channel::Failure& failure, const std::string& what) {
  Drop();
  reconnect_ = true;
  brokenSession_ = true;
  throw TextError(what + failure.what() + " The POP3 session has ended.");
}

void Pop3Client::Refused(const std::string& reply, const std::string& what) {
  try {
    channel_->Send("QUIT");
    ReadDeletionAnswers();
    if (!IsPositive(channel_->ReadStatus(QuitTimeout()))) brokenSession_ = true;
  } catch (const Pop3Channel::Failure&) {
    brokenSession_ = true;
  }
  Drop();
  reconnect_ = true;
  throw TextError(what + "Server reply: " + CleanUtf8(reply) + " The POP3 session has ended.");
}

void Pop3Client::ReadDeletionAnswers() {
  while (!unansweredDeletions_.empty()) {
    const std::string reply = channel_->ReadStatus();
    const int number = unansweredDeletions_.front();
    unansweredDeletions_.pop_front();
    if (!IsPositive(reply)) {
      refusedDeletions_.push_back({number, CleanUtf8(reply)});
      --deletions_;
    }
  }
}

std::string Pop3Client::Command(const std::string& command, const std::string& what, long timeoutSeconds) {
  Pop3Channel& channel = Channel();
  std::string reply;
  try {
    channel.Send(command);
    ReadDeletionAnswers();
    reply = channel.ReadStatus(timeoutSeconds);
  } catch (const Pop3Channel::Failure& failure) {
    Broke(failure, what);
  }
  if (!IsPositive(reply)) Refused(reply, what);
  return reply;
}

void Pop3Client::Open(const ServerAddress& address) {
  Drop();
  ++session_;
  deletions_ = 0;
  address_ = address;
  address_.minBytesPerSecond = kMinBytesPerSecond;
  auto connection = std::make_unique<CurlConnection>(address_);
  connection->ConnectOnly();
  connection->CollectBody(nullptr, 0);
  connection->SetPath("/");
  const CURLcode code = connection->Perform();
  if (code != CURLE_OK) {
    throw TextError("Can't log in to the POP3 server. " + connection->FailureText(code),
                    code == CURLE_PEER_FAILED_VERIFICATION ? static_cast<LONG>(MailError::kCertificateNotTrusted)
                                                           : static_cast<LONG>(MailError::kOther));
  }
  pipelining_ = ListsPipelining(connection->ReplyLines());
  channel_ = std::make_unique<Pop3Channel>(connection->handle(), address_.timeoutSeconds, kMinBytesPerSecond);
  connection_ = std::move(connection);
}

MailboxStat Pop3Client::Stat() {
  const std::string reply = Command("STAT", "STAT failed. ");
  long long count = -1, bytes = -1;
  if (std::sscanf(reply.c_str(), "+OK %lld %lld", &count, &bytes) != 2 || count < 0 || bytes < 0) {
    throw TextError("Unexpected answer to STAT: " + CleanUtf8(reply));
  }
  return {count, bytes};
}

std::string Pop3Client::Listing(const char* command) {
  const std::string what = std::string(command) + " failed. ";
  Command(command, what);
  std::string listing;
  try {
    channel_->ReadBody(&listing, kMaxListingBytes);
  } catch (const Pop3Channel::Failure& failure) {
    Broke(failure, what);
  }
  return listing;
}

std::vector<UidlEntry> Pop3Client::Uidls() {
  std::vector<UidlEntry> entries;
  std::istringstream lines(Listing("UIDL"));
  std::string line;
  while (std::getline(lines, line)) {
    int number = 0;
    char uidl[128] = {};
    if (std::sscanf(line.c_str(), "%d %70s", &number, uidl) == 2 && number > 0) entries.push_back({number, uidl});
  }
  std::unordered_map<int, std::int64_t> sizes;
  std::istringstream listed(Listing("LIST"));
  while (std::getline(listed, line)) {
    int number = 0;
    long long size = -1;
    if (std::sscanf(line.c_str(), "%d %lld", &number, &size) == 2 && number > 0 && size >= 0)
      sizes.emplace(number, size);
  }
  for (UidlEntry& entry : entries) {
    auto found = sizes.find(entry.number);
    if (found != sizes.end()) entry.size = found->second;
  }
  return entries;
}

std::string Pop3Client::Retrieve(int number, std::size_t limit, std::int64_t size) {
  const std::string what = "Can't fetch message " + std::to_string(number) + ". ";
  Command("RETR " + std::to_string(number), what);
  std::string message;
  // The listed size with some room for a server that counts otherwise, so
  // that the text is not moved again and again as it grows.
  if (size > 0) message.reserve(std::min(static_cast<std::size_t>(size) + 4096, limit));
  try {
    channel_->ReadBody(&message, limit);
  } catch (const Pop3Channel::Failure& failure) {
    if (failure.fault() != Pop3Channel::Fault::TooLarge) Broke(failure, what);
    // The rest of the message is still on its way: the connection is useless.
    Drop();
    reconnect_ = true;
    brokenSession_ = true;
    // Too large, as one whose listed size is above the limit: its bytes are not here to be kept.
    throw MessageTooLarge("Message " + std::to_string(number) + " is larger than " + std::to_string(limit) +
                          " bytes; it was not fetched. The POP3 session has ended.");
  }
  return message;
}

void Pop3Client::Delete(int number) {
  const std::string command = "DELE " + std::to_string(number);
  const std::string what = "Can't delete message " + std::to_string(number) + ". ";
  Channel();
  if (!pipelining_) {
    Command(command, what);
    ++deletions_;
    return;
  }
  try {
    if (unansweredDeletions_.size() >= kMostDeletionsAhead) ReadDeletionAnswers();
    channel_->Send(command);
  } catch (const Pop3Channel::Failure& failure) {
    Broke(failure, what);
  }
  unansweredDeletions_.push_back(number);
  ++deletions_;
}

void Pop3Client::Quit() {
  try {
    Command("QUIT", "QUIT failed; the deleted messages may still be on the server. ", QuitTimeout());
  } catch (...) {
    Drop();
    throw;
  }
  Drop();
}

}  // namespace kvmail
