#pragma once
// One libcurl easy handle and the mail-server connection it keeps open
// between transfers, with the settings every mail transfer shares: TLS with
// certificate and host name checks, time-outs, and the server's reply lines
// kept for error texts.

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvmail {

// libcurl's global set-up, once per process; every user of libcurl calls it first.
void EnsureCurl();
// Certificates and host names always checked; a private trust store comes
// from the standard OpenSSL variables (SSL_CERT_FILE, SSL_CERT_DIR).
void ApplyTlsChecks(CURL* curl);

enum class TlsMode {
  WhenOffered,  // STARTTLS when the server offers it, before any login
  Required,     // STARTTLS or fail
  Implicit,     // TLS from the first byte (pop3s, smtps)
};

struct ServerAddress {
  std::string scheme;  // "pop3" or "smtp"; "s" is appended for implicit TLS
  std::string host;
  int port = 0;  // 0: the scheme's own port
  TlsMode tls = TlsMode::WhenOffered;
  bool login = true;  // false: no authentication at all
  std::string user;
  std::string password;
  std::string loginOptions;  // "AUTH=PLAIN"; empty: the best the server offers
  long timeoutSeconds = 30;
  // A transfer slower than this over timeoutSeconds is given up.
  long minBytesPerSecond = 1;
};

class CurlConnection {
 public:
  // Throws TextError when the address cannot be used (bad host name).
  explicit CurlConnection(const ServerAddress& address);
  // Cuts the connection: the server sees it end without a goodbye.
  ~CurlConnection();
  CurlConnection(const CurlConnection&) = delete;
  CurlConnection& operator=(const CurlConnection&) = delete;

  CURL* handle() const { return handle_.get(); }

  // The path of the next transfer's URL ("/3" fetches message 3 over POP3).
  void SetPath(std::string_view path);
  // Whether a transfer may open a new connection. A POP3 session forbids it
  // once logged in: a lost connection must not silently become a new session.
  void AllowNewConnection(bool allow) { allowNewConnection_ = allow; }
  // The next transfer only connects (and logs in): the session's commands
  // are then the caller's, with curl_easy_send and curl_easy_recv.
  void ConnectOnly() { curl_easy_setopt(handle_.get(), CURLOPT_CONNECT_ONLY, 1L); }
  // Where the next transfers' body goes (nullptr: discarded), at most `limit` bytes.
  void CollectBody(std::string* body, std::size_t limit);
  // Data the next transfers upload (must outlive them); empty: no upload.
  void SetUpload(std::string_view data);
  // Called during transfers with bytes uploaded and to upload; false stops the transfer.
  void SetProgress(std::function<bool(curl_off_t done, curl_off_t total)> progress);

  // How long the next transfers wait for the server's answer, in place of
  // the address's time-out.
  void SetReplyTimeout(long seconds);
  // Runs one transfer.
  CURLcode Perform();
  // True when the last transfer stopped because the body passed its limit.
  bool BodyOverflowed() const { return overflowed_; }
  // The server's last reply line in the last transfer ("-ERR ...", "535 ...").
  const std::string& LastReply() const { return lastReply_; }
  // The server's reply lines in the last transfer, in order.
  const std::vector<std::string>& ReplyLines() const { return replyLines_; }
  // A failure text: libcurl's description, and the server's reply when it refused.
  std::string FailureText(CURLcode code) const;
  // True when the server's last refusal in the last transfer was permanent (5xx).
  bool RefusedForGood() const { return !lastRefusal_.empty() && lastRefusal_[0] == '5'; }
  // True while a connection to the server is open.
  bool Connected() const { return !sockets_.empty(); }
  // True when the server has closed its side of the connection. A body that
  // ends because the server hung up (libcurl takes that as its end) is cut off.
  bool PeerClosed() const;
  // Shuts the open connection down so that nothing more reaches the server.
  void Cut();

 private:
  static curl_socket_t OpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
  static int CloseSocket(void* self, curl_socket_t socket);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnRead(char* buffer, size_t size, size_t count, void* self);
  static int OnProgress(void* self, curl_off_t downTotal, curl_off_t downDone, curl_off_t upTotal, curl_off_t upDone);
  void ApplyCommonOptions(const ServerAddress& address);

  struct CurlCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
  };

  std::unique_ptr<CURL, CurlCleanup> handle_;
  std::string baseUrl_;
  std::string url_;
  std::string caFile_;
  std::string caPath_;
  char error_[CURL_ERROR_SIZE] = {};
  bool allowNewConnection_ = true;
  std::vector<curl_socket_t> sockets_;
  std::string lastReply_;
  std::vector<std::string> replyLines_;
  std::string lastRefusal_;
  std::string* body_ = nullptr;
  std::size_t bodyLimit_ = 0;
  bool overflowed_ = false;
  std::string_view upload_;
  std::size_t uploaded_ = 0;
  std::function<bool(curl_off_t, curl_off_t)> progress_;
};

}  // namespace kvmail
