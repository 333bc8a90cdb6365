#pragma once
// A POP3 session: libcurl connects and logs in (STARTTLS, certificate
// checks, the login), then STAT, UIDL, LIST, RETR, DELE and QUIT go over
// the same connection (Pop3Channel). Deletions take effect only at QUIT; a
// session that is dropped or whose connection is lost deletes nothing.
//
// When the server refuses a command, the session ends with QUIT; when the
// connection breaks, it ends without. The next command then logs in again
// once, as a new session, so that one message the server refuses does not
// stop the reading of the others; message numbers of the new session come
// from a new UIDL list (see Session()).
//
// When the server lists PIPELINING (RFC 2449), a DELE is sent without
// waiting for its answer, which is read before the next command's: a
// refusal of it is kept for TakeRefusedDeletions, and the session goes on.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mail/CurlConnection.h"
#include "mail/Pop3Channel.h"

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

// A DELE sent ahead that the server refused.
struct RefusedDeletion {
  int number;         // the message's number in the session it was sent in
  std::string reply;  // the server's "-ERR ..." line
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
  void Resume() { (void)Channel(); }

  MailboxStat Stat();
  // The messages' unique ids and, from LIST, their sizes.
  std::vector<UidlEntry> Uidls();
  // The message's text; fails when it is longer than `limit` bytes. `size`
  // is the size the server listed (-1: none), by which room is made at once.
  std::string Retrieve(int number, std::size_t limit, std::int64_t size);
  // Marks the message for deletion at QUIT. With a server that pipelines,
  // the answer is read with the next command's (see TakeRefusedDeletions).
  void Delete(int number);
  // The deletions sent ahead that the server refused since the last call.
  std::vector<RefusedDeletion> TakeRefusedDeletions() { return std::exchange(refusedDeletions_, {}); }
  // QUIT: the server removes the deleted messages; the session ends either
  // way. The answer is awaited the read time-out and longer by the time the
  // server may take to remove the messages deleted in the session.
  void Quit();
  // Whether a session ended since the last call with its connection broken
  // (no QUIT): the server removed none of the messages deleted in it.
  bool TakeBrokenSession() { return std::exchange(brokenSession_, false); }
  // Ends the session without QUIT.
  void Drop();

 private:
  // Sends a command and reads its status line, after the answers of the
  // deletions sent before it; a refusal ends the session (with QUIT) and
  // throws `what` + the reply.
  std::string Command(const std::string& command, const std::string& what, long timeoutSeconds = 0);
  // Reads the answers of the deletions sent ahead.
  void ReadDeletionAnswers();
  // Ends the session the server refused a command in, with QUIT, and throws.
  [[noreturn]] void Refused(const std::string& reply, const std::string& what);
  // Ends the session whose connection failed, without QUIT, and throws.
  [[noreturn]] void Broke(const Pop3Channel::Failure& failure, const std::string& what);
  Pop3Channel& Channel();
  // One command's multi-line answer, at most 16 MiB of it.
  std::string Listing(const char* command);
  // How long QUIT's answer is awaited: the server removes the deleted messages first.
  long QuitTimeout() const;

  std::unique_ptr<CurlConnection> connection_;
  std::unique_ptr<Pop3Channel> channel_;  // on connection_
  ServerAddress address_;
  bool reconnect_ = false;   // the session ended by a failed command: log in again on the next
  bool pipelining_ = false;  // the server lists PIPELINING
  int session_ = 0;
  int deletions_ = 0;                    // DELEs sent in this session and not refused
  std::deque<int> unansweredDeletions_;  // the numbers of the DELEs sent ahead, in order
  std::vector<RefusedDeletion> refusedDeletions_;
  bool brokenSession_ = false;
};

}  // namespace kvmail
