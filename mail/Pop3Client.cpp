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

void Command(CurlConnection& connection, const char* command, bool body) {
  curl_easy_setopt(connection.handle(), CURLOPT_CUSTOMREQUEST, command);
  curl_easy_setopt(connection.handle(), CURLOPT_NOBODY, body ? 0L : 1L);
}

}  // namespace

CurlConnection& Pop3Client::Connection() {
  if (!connection_ && reconnect_) Open(address_);
  if (!connection_) throw TextError("Not connected to a POP3 server.");
  return *connection_;
}

void Pop3Client::Run(const std::string& what) {
  CURLcode code = connection_->Perform();
  if (code != CURLE_OK) Fail(code, what);
}

void Pop3Client::Fail(CURLcode code, const std::string& what) {
  std::string text = what + connection_->FailureText(code);
  if (!connection_->Connected()) {
    connection_.reset();
    reconnect_ = true;
    // A refused command ends the session with QUIT; a transfer that failed, without.
    if (code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR || code == CURLE_OPERATION_TIMEDOUT ||
        code == CURLE_GOT_NOTHING || code == CURLE_PARTIAL_FILE)
      brokenSession_ = true;
    text += " The POP3 session has ended.";
  }
  throw TextError(text, code == CURLE_PEER_FAILED_VERIFICATION ? static_cast<LONG>(MailError::kCertificateNotTrusted)
                                                               : static_cast<LONG>(MailError::kOther));
}

void Pop3Client::RequireWholeBody(const std::string& what) {
  if (!connection_->PeerClosed()) return;
  connection_.reset();
  reconnect_ = true;
  brokenSession_ = true;
  throw TextError(what + "The server closed the connection before the end of the answer. The POP3 session has ended.");
}

void Pop3Client::Open(const ServerAddress& address) {
  Drop();
  ++session_;
  deletions_ = 0;
  address_ = address;
  address_.minBytesPerSecond = kMinBytesPerSecond;
  connection_ = std::make_unique<CurlConnection>(address_);
  connection_->AllowNewConnection(true);
  connection_->CollectBody(nullptr, 0);
  // NOOP after the login proves the session works; later commands reuse it.
  Command(*connection_, "NOOP", false);
  connection_->SetPath("/");
  try {
    Run("Can't log in to the POP3 server. ");
  } catch (...) {
    connection_.reset();
    reconnect_ = false;
    throw;
  }
  connection_->AllowNewConnection(false);
}

MailboxStat Pop3Client::Stat() {
  CurlConnection& connection = Connection();
  Command(connection, "STAT", false);
  connection.SetPath("/");
  connection.CollectBody(nullptr, 0);
  Run("STAT failed. ");
  long long count = -1, bytes = -1;
  if (std::sscanf(connection.LastReply().c_str(), "+OK %lld %lld", &count, &bytes) != 2 || count < 0 || bytes < 0) {
    throw TextError("Unexpected answer to STAT: " + CleanUtf8(connection.LastReply()));
  }
  return {count, bytes};
}

std::string Pop3Client::Listing(const char* command) {
  CurlConnection& connection = Connection();
  std::string listing;
  Command(connection, command, true);
  connection.SetPath("/");
  connection.CollectBody(&listing, kMaxListingBytes);
  const std::string what = std::string(command) + " failed. ";
  Run(what);
  RequireWholeBody(what);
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
  CurlConnection& connection = Connection();
  std::string message;
  // The listed size with some room for a server that counts otherwise, so
  // that the text is not moved again and again as it grows.
  if (size > 0) message.reserve(std::min(static_cast<std::size_t>(size) + 4096, limit));
  Command(connection, nullptr, true);
  connection.SetPath("/" + std::to_string(number));
  connection.CollectBody(&message, limit);
  CURLcode code = connection.Perform();
  if (code == CURLE_OK) {
    RequireWholeBody("Can't fetch message " + std::to_string(number) + ". ");
    return message;
  }
  if (connection.BodyOverflowed()) {
    // The rest of the message is still on its way: the connection is useless.
    connection_.reset();
    reconnect_ = true;
    brokenSession_ = true;
    // Too large, as one whose listed size is above the limit: its bytes are not here to be kept.
    throw MessageTooLarge("Message " + std::to_string(number) + " is larger than " + std::to_string(limit) +
                          " bytes; it was not fetched. The POP3 session has ended.");
  }
  Fail(code, "Can't fetch message " + std::to_string(number) + ". ");
}

void Pop3Client::Delete(int number) {
  CurlConnection& connection = Connection();
  Command(connection, "DELE", false);
  connection.SetPath("/" + std::to_string(number));
  connection.CollectBody(nullptr, 0);
  Run("Can't delete message " + std::to_string(number) + ". ");
  ++deletions_;
}

void Pop3Client::Quit() {
  CurlConnection& connection = Connection();
  Command(connection, "QUIT", false);
  connection.SetPath("/");
  connection.SetReplyTimeout(address_.timeoutSeconds + deletions_ * kQuitMillisecondsPerDeletion / 1000);
  connection.CollectBody(nullptr, 0);
  try {
    Run("QUIT failed; the deleted messages may still be on the server. ");
  } catch (...) {
    Drop();
    throw;
  }
  Drop();
}

}  // namespace kvmail
