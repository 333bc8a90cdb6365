#pragma once
// A POP3 session over libcurl: login, STAT, UIDL, RETR, DELE and QUIT on one
// connection. Deletions take effect only at QUIT; a session that is dropped or
// whose connection is lost deletes nothing.
//
// When a command fails, libcurl ends the session (with QUIT when the server
// refused the command, without it when the connection broke). The next
// command then logs in again once, as a new session, so that one message the
// server refuses does not stop the reading of the others; message numbers of
// the new session come from a new UIDL list (see Session()).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mail/CurlConnection.h"

namespace kvmail {

// The read time-out of a session asked for `requested` seconds: those, or
// 30 above 180 and below 1 (no time-out at all would let a silent server
// hold the session for ever).
long Pop3ReadTimeout(long requested);

struct UidlEntry {
  int number;              // the message's number in this session
  std::string uidl;        // its unique id, the same in every session
  std::int64_t size = -1;  // its size in bytes as the server lists it; -1 when it lists none
};

struct MailboxStat {
  std::int64_t count = 0;
  std::int64_t bytes = 0;
};

class Pop3Client {
 public:
  // Opens a new session and logs in, dropping the previous one without QUIT.
  // Throws TextError with libcurl's text and the server's reply.
  void Open(const ServerAddress& address);
  bool IsOpen() const { return connection_ != nullptr; }
  // Counts sessions opened: message numbers are valid only in the session
  // that listed them.
  int Session() const { return session_; }
  // Logs in again now when the last command ended the session, so that
  // Session() tells which session the next command runs in.
  void Resume() { (void)Connection(); }

  MailboxStat Stat();
  // The messages' unique ids and, from LIST, their sizes.
  std::vector<UidlEntry> Uidls();
  // The message's text; fails when it is longer than `limit` bytes. `size`
  // is the size the server listed (-1: none), by which room is made at once.
  std::string Retrieve(int number, std::size_t limit, std::int64_t size);
  void Delete(int number);
  // QUIT: the server removes the deleted messages; the session ends either
  // way. The answer is awaited the read time-out and longer by the time the
  // server may take to remove the messages deleted in the session.
  void Quit();
  // Whether a session ended since the last call with its connection broken
  // (no QUIT): the server removed none of the messages deleted in it.
  bool TakeBrokenSession() { return std::exchange(brokenSession_, false); }
  // Ends the session without QUIT.
  void Drop() {
    connection_.reset();
    reconnect_ = false;
  }

 private:
  // Runs one command; on failure throws `what` + the failure text, and ends
  // the session when the connection is gone.
  void Run(const std::string& what);
  [[noreturn]] void Fail(CURLcode code, const std::string& what);
  // Throws when the server hung up during the body just received.
  void RequireWholeBody(const std::string& what);
  CurlConnection& Connection();
  // One command's multi-line answer, at most 16 MiB of it.
  std::string Listing(const char* command);

  std::unique_ptr<CurlConnection> connection_;
  ServerAddress address_;
  bool reconnect_ = false;  // the session ended by a failed command: log in again on the next
  int session_ = 0;
  int deletions_ = 0;  // DELEs the server accepted in this session
  bool brokenSession_ = false;
};

}  // namespace kvmail
