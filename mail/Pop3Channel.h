#pragma once
// The commands and replies of a logged-in POP3 session, on the connection
// libcurl opened with CONNECT_ONLY (the greeting, CAPA, STARTTLS and the
// login are libcurl's). Commands go out as they are sent; replies are read
// in the order of the commands, so that a caller may send a command before
// the replies to those before it have come (RFC 2449 PIPELINING).

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kvmail {

class Pop3Channel {
 public:
  enum class Fault {
    Closed,    // the server hung up
    TimedOut,  // no byte for the read time-out
    TooSlow,   // a body came slower than the least pace for a read time-out
    TooLarge,  // a body passed its limit; the rest of it is still on its way
    Failed,    // the connection failed (TLS, socket)
  };
  // Thrown when a reply cannot be read: the connection is of no more use.
  class Failure : public std::runtime_error {
   public:
    Failure(Fault fault, const std::string& text) : std::runtime_error(text), fault_(fault) {}
    Fault fault() const { return fault_; }

   private:
    Fault fault_;
  };

  // `curl`: a handle whose CONNECT_ONLY transfer has logged in. A reply is
  // awaited `timeoutSeconds` for each byte; a body slower than
  // `minBytesPerSecond` over that time is given up.
  Pop3Channel(CURL* curl, long timeoutSeconds, long minBytesPerSecond);
  Pop3Channel(const Pop3Channel&) = delete;
  Pop3Channel& operator=(const Pop3Channel&) = delete;

  // Sends one command line (CRLF added), waiting only while the server takes it in.
  void Send(std::string_view command);
  // The status line of the next reply ("+OK ...", "-ERR ..."), without its
  // line end; awaited `timeoutSeconds` (0: the channel's time-out).
  std::string ReadStatus(long timeoutSeconds = 0);
  // The rest of a multi-line reply up to its "." line, dot-unstuffed, into
  // `body` (nullptr: dropped), at most `limit` bytes (TooLarge above it).
  void ReadBody(std::string* body, std::size_t limit);

 private:
  // Appends the bytes the server sends next, waiting `timeoutSeconds` for them.
  void Fill(long timeoutSeconds);
  // Fills until `count` bytes are waiting.
  void Need(std::size_t count);
  void Wait(short events, long timeoutSeconds);
  // During a body: fails when the last read time-out brought less than the least pace.
  void CheckPace(std::size_t received);

  CURL* curl_;
  curl_socket_t socket_;
  const long timeoutSeconds_;
  const long minBytesPerSecond_;
  std::string in_;        // received and not yet taken, from inAt_
  std::size_t inAt_ = 0;  //
  std::unique_ptr<char[]> chunk_;
  // The pace watch of the body being read.
  std::chrono::steady_clock::time_point paceStart_;
  std::size_t paceBytes_ = 0;
};

}  // namespace kvmail
