/*
 * Keeps one libcurl handle and its mail-server connection for a run of transfers. The constructor
 * turns a server address into a base URL and sets the options that stay for the handle's life; the
 * setters then prepare a path, a body target, upload data or a progress function, and Perform runs
 * the transfer. During it libcurl calls back into static functions that get the object as their
 * user pointer and record sockets, reply lines and byte counts in it. Perform clears the results
 * of the transfer before, so replies and failure texts must be read before the next one.
 */
#include "mail/CurlConnection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "com/ComError.h"
#include "mail/MailText.h"

namespace kvmail {
namespace {

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

bool IsIpv6Character(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

// The host as a URL holds it; only plain names and IP addresses are taken,
// so nothing in the setting can change the URL's meaning.
std::string UrlHost(const std::string& host) {
  // An empty host fails this test and the one for IPv6 below, and so ends in the exception.
  if (!host.empty() && std::all_of(host.begin(), host.end(), IsHostCharacter)) return host;
  std::string bare = host;
  // "::1" and "[::1]" both come out as "[::1]": the brackets come off before the character check
  // and go back on after it.
  if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
  if (bare.find(':') != std::string::npos && std::all_of(bare.begin(), bare.end(), IsIpv6Character)) {
    return "[" + bare + "]";
  }
  throw TextError("Invalid server name \"" + CleanUtf8(host) + "\".");
}

// True for a reply in which the server refuses: "-ERR" (POP3), 4xx or 5xx (SMTP).
bool IsRefusal(const std::string& reply) {
  if (reply.rfind("-ERR", 0) == 0) return true;
  // "535 denied" counts as a refusal, "250 OK" does not; two digits must follow the 4 or 5.
  return reply.size() >= 3 && (reply[0] == '4' || reply[0] == '5') &&
         std::isdigit(static_cast<unsigned char>(reply[1])) && std::isdigit(static_cast<unsigned char>(reply[2]));
}

// A variable set to an empty text counts as unset, so libcurl's own default stays in force.
const char* EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

void EnsureCurl() {
  static std::once_flag once;
  // Threads that arrive during the first call wait until the set-up is done.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void ApplyTlsChecks(CURL* curl) {
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (const char* file = EnvironmentText("SSL_CERT_FILE")) curl_easy_setopt(curl, CURLOPT_CAINFO, file);
  if (const char* folder = EnvironmentText("SSL_CERT_DIR")) curl_easy_setopt(curl, CURLOPT_CAPATH, folder);
}

CurlConnection::CurlConnection(const ServerAddress& address) {
  EnsureCurl();
  const std::string scheme = address.scheme + (address.tls == TlsMode::Implicit ? "s" : "");
  baseUrl_ = scheme + "://" + UrlHost(address.host);
  if (address.port > 0) baseUrl_ += ":" + std::to_string(address.port);
  url_ = baseUrl_ + "/";
  handle_.reset(curl_easy_init());
  if (!handle_) throw std::bad_alloc();
  ApplyCommonOptions(address);
}

CurlConnection::~CurlConnection() {
  // The sockets are shut down first because the clean-up of the handle may still say QUIT, which
  // in POP3 would carry out the pending deletions.
  Cut();
  // Released here and not left to the member's own destructor: the clean-up calls CloseSocket,
  // which uses sockets_, and sockets_ is declared after handle_ and so would be destroyed before
  // it.
  handle_.reset();
}

void CurlConnection::ApplyCommonOptions(const ServerAddress& address) {
  CURL* curl = handle_.get();
  const std::string protocols = address.scheme + "," + address.scheme + "s";
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &CurlConnection::OpenSocket);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &CurlConnection::CloseSocket);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CurlConnection::OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlConnection::OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, &CurlConnection::OnRead);
  curl_easy_setopt(curl, CURLOPT_READDATA, this);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlConnection::OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  // Without this libcurl leaves the progress function uncalled.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

  // TLS: STARTTLS whenever offered, certificates and host names always checked.
  // A private trust store comes from the standard OpenSSL variables.
  curl_easy_setopt(
      curl, CURLOPT_USE_SSL,
      address.tls == TlsMode::WhenOffered ? static_cast<long>(CURLUSESSL_TRY) : static_cast<long>(CURLUSESSL_ALL));
  ApplyTlsChecks(curl);

  if (address.login) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, address.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, address.password.c_str());
    if (!address.loginOptions.empty()) curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, address.loginOptions.c_str());
  }

  // One value bounds connecting, each wait for a reply and a slow stretch: with the defaults, a
  // transfer below 1 byte per second for 30 seconds is given up.
  const long timeout = address.timeoutSeconds;
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, address.minBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
}

void CurlConnection::SetReplyTimeout(long seconds) {
  curl_easy_setopt(handle_.get(), CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
  // No byte flows while the server works on its answer.
  curl_easy_setopt(handle_.get(), CURLOPT_LOW_SPEED_TIME, seconds);
}

// The base URL has no slash at its end, so the path must begin with one. Perform hands the URL to
// libcurl.
void CurlConnection::SetPath(std::string_view path) { url_ = baseUrl_ + std::string(path); }

// The body is appended to what the string already holds, and that counts towards the limit. The
// string must live as long as transfers may write to it.
void CurlConnection::CollectBody(std::string* body, std::size_t limit) {
  body_ = body;
  bodyLimit_ = limit;
}

void CurlConnection::SetUpload(std::string_view data) {
  upload_ = data;
  curl_easy_setopt(handle_.get(), CURLOPT_UPLOAD, data.empty() ? 0L : 1L);
  curl_easy_setopt(handle_.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.size()));
}

void CurlConnection::SetProgress(std::function<bool(curl_off_t, curl_off_t)> progress) {
  progress_ = std::move(progress);
}

// Path, body target, upload data and progress function stay set from one transfer to the next; as
// uploaded_ returns to 0, the same data can be sent again.
CURLcode CurlConnection::Perform() {
  lastReply_.clear();
  replyLines_.clear();
  lastRefusal_.clear();
  // libcurl may leave the buffer untouched, and FailureText would then show an older error.
  error_[0] = '\0';
  overflowed_ = false;
  uploaded_ = 0;
  curl_easy_setopt(handle_.get(), CURLOPT_URL, url_.c_str());
  return curl_easy_perform(handle_.get());
}

std::string CurlConnection::FailureText(CURLcode code) const {
  std::string text = error_[0] ? error_ : curl_easy_strerror(code);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!text.empty() && text.back() != '.') text += '.';
  if (!lastRefusal_.empty()) text += " Server reply: " + lastRefusal_;
  return CleanUtf8(text);
}

// The zero time-out makes poll return at once, and no byte is read, so libcurl's stream is
// undisturbed.
bool CurlConnection::PeerClosed() const {
  for (curl_socket_t socket : sockets_) {
    pollfd watch{socket, POLLRDHUP, 0};
    if (poll(&watch, 1, 0) > 0 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR))) return true;
  }
  return false;
}

// The descriptors stay open and listed, because libcurl still owns them and closes them through
// CloseSocket; Connected() therefore stays true until then.
void CurlConnection::Cut() {
  for (curl_socket_t socket : sockets_) shutdown(socket, SHUT_RDWR);
}

curl_socket_t CurlConnection::OpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
  auto* connection = static_cast<CurlConnection*>(self);
  // libcurl takes this value as a failed connection, so the transfer ends with an error.
  if (!connection->allowNewConnection_) return CURL_SOCKET_BAD;
  curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (socket != CURL_SOCKET_BAD) connection->sockets_.push_back(socket);
  return socket;
}

int CurlConnection::CloseSocket(void* self, curl_socket_t socket) {
  auto& sockets = static_cast<CurlConnection*>(self)->sockets_;
  sockets.erase(std::remove(sockets.begin(), sockets.end(), socket), sockets.end());
  return ::close(socket);
}

size_t CurlConnection::OnHeader(char* data, size_t size, size_t count, void* self) {
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  auto* connection = static_cast<CurlConnection*>(self);
  // A refusal is kept apart: libcurl may say QUIT after it, whose answer comes last.
  if (IsRefusal(line)) connection->lastRefusal_ = line;
  // Empty lines are kept here, while lastReply_ holds the last line with text. The copy must come
  // before the move below.
  connection->replyLines_.push_back(line);
  if (!line.empty()) connection->lastReply_ = std::move(line);
  return size * count;
}

size_t CurlConnection::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* connection = static_cast<CurlConnection*>(self);
  const size_t bytes = size * count;
  if (!connection->body_) return bytes;
  // A block that would pass the limit is dropped whole: with a limit of 10 and 8 bytes held, 2
  // more fit, but a block of 3 adds nothing.
  if (connection->body_->size() + bytes > connection->bodyLimit_) {
    connection->overflowed_ = true;
    return 0;  // stops the transfer
  }
  connection->body_->append(data, bytes);
  return bytes;
}

size_t CurlConnection::OnRead(char* buffer, size_t size, size_t count, void* self) {
  auto* connection = static_cast<CurlConnection*>(self);
  // Ten bytes read through a buffer of 4 go out as 4, 4 and 2; the 0 after them tells libcurl that
  // the data has ended.
  const size_t left = connection->upload_.size() - connection->uploaded_;
  const size_t bytes = std::min(left, size * count);
  std::copy_n(connection->upload_.data() + connection->uploaded_, bytes, buffer);
  connection->uploaded_ += bytes;
  return bytes;
}

int CurlConnection::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t upTotal, curl_off_t upDone) {
  auto* connection = static_cast<CurlConnection*>(self);
  if (!connection->progress_) return 0;
  // libcurl gives the total first, the progress function takes the bytes done first. A result
  // other than 0 makes libcurl abort the transfer.
  return connection->progress_(upDone, upTotal) ? 0 : 1;
}

}  // namespace kvmail
