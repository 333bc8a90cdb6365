#pragma once
// A POP3 peer that plays a script, for the faults a real server cannot be
// made to show: messages of any shape, a connection dropped in the middle of
// a message, refusals, a reply that comes late. It serves one connection at a
// time on loopback and keeps every command line it received.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScriptedPop3Server {
 public:
  struct Message {
    std::string text;
    std::size_t cutAfter = std::string::npos;  // drop the connection after this many bytes of it
    std::string refusal{};                     // non-empty: RETR answers this "-ERR ..." line
    std::string deleteRefusal{};               // non-empty: DELE answers this "-ERR ..." line
    int silentSeconds = 0;                     // RETR is answered only after this long, unless the client goes
    int bytesPerSecond = 0;                    // non-zero: RETR's answer is sent at this pace
    long long listedSize = -1;                 // LIST's size of it; -1: its true size
  };

  struct Behaviour {
    // QUIT is answered only after this long for each message deleted in the
    // session, as a server removing them takes time.
    std::chrono::milliseconds quitTimePerDeletion{0};
    bool pipelining = false;         // CAPA lists PIPELINING
    bool repliesByteByByte = false;  // every reply is sent a byte at a time, so that it comes in pieces
    std::string hangUpAt{};          // the first time this command line comes, the connection ends unanswered
  };

  explicit ScriptedPop3Server(std::vector<Message> messages,
                              std::chrono::milliseconds quitTimePerDeletion = std::chrono::milliseconds(0));
  ScriptedPop3Server(std::vector<Message> messages, Behaviour behaviour);
  ~ScriptedPop3Server();
  ScriptedPop3Server(const ScriptedPop3Server&) = delete;
  ScriptedPop3Server& operator=(const ScriptedPop3Server&) = delete;

  int port() const { return port_; }
  // Command lines received so far, in order, over all connections.
  std::vector<std::string> Commands() const;
  // How many commands came before the answer to the one before them was sent.
  int CommandsSentAhead() const;
  // Waits (up to 10 s) until the current connection has ended.
  void WaitForDisconnect();

 private:
  void Serve();
  void Converse(int client);
  bool Answer(int client, const std::string& command, std::vector<bool>& deleted);
  bool Send(int client, std::string_view data) const;

  std::vector<Message> messages_;
  Behaviour behaviour_;
  bool hungUp_ = false;
  int sentAhead_ = 0;
  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> commands_;
  bool connected_ = false;
  std::thread thread_;
};
