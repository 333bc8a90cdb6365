/*
 * Plays a POP3 server on a loopback port from one background thread, which the constructor starts
 * and the destructor joins. Serve accepts a client, Converse cuts what it sends into command
 * lines, and Answer turns each line into a reply shaped by the messages and the behaviour given at
 * construction. The test's thread and the server's share commands_, sentAhead_ and connected_,
 * which are touched under mutex_. The messages and the behaviour stay unchanged once the thread
 * runs, so they are read without the lock.
 */
#include "ScriptedPop3Server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// send may take just part of the data, so the loop drops what went out and goes on. MSG_NOSIGNAL
// turns a client that has gone into a false result; without it SIGPIPE would end the whole test
// program.
bool SendAll(int socket, std::string_view data) {
  while (!data.empty()) {
    ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// The message as RETR carries it: lines starting with "." doubled, ended by ".".
// Copied a line at a time: a message of 100 MiB is ready at once, as a real
// server's is, even in a sanitized build on a loaded machine.
std::string DotStuffed(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  // Example: ".a\r\nb" becomes "..a\r\nb\r\n.\r\n", and an empty text becomes ".\r\n" alone.
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t newline = text.find('\n', start);
    const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
    if (text[start] == '.') out += '.';
    out.append(text, start, end - start);
    start = end;
  }
  // The closing dot must stand on a line of its own, so a last line without a line feed is ended
  // first.
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  out += ".\r\n";
  return out;
}

// Any negative listedSize means the true size, while 0 is listed as 0.
std::string ListedSize(const ScriptedPop3Server::Message& message) {
  return std::to_string(message.listedSize >= 0 ? static_cast<std::size_t>(message.listedSize) : message.text.size());
}

// Sends a tenth of the pace every tenth of a second; false once the client has gone.
bool SendSlowly(int socket, std::string_view data, int bytesPerSecond) {
  // 1000 bytes per second makes steps of 100 bytes. Paces below 10 would round to a step of 0 and
  // loop forever, so they are raised to 1 byte a step.
  const std::size_t step = std::max(1, bytesPerSecond / 10);
  while (!data.empty()) {
    if (!SendAll(socket, data.substr(0, step))) return false;
    // substr shortens a step that is too long, but remove_prefix must not go past the end, hence
    // the min for the last piece.
    data.remove_prefix(std::min(step, data.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

}  // namespace

ScriptedPop3Server::ScriptedPop3Server(std::vector<Message> messages, std::chrono::milliseconds quitTimePerDeletion)
    : ScriptedPop3Server(std::move(messages), Behaviour{quitTimePerDeletion}) {}

ScriptedPop3Server::ScriptedPop3Server(std::vector<Message> messages, Behaviour behaviour)
    : messages_(std::move(messages)), behaviour_(std::move(behaviour)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in address is still 0, so the kernel picks a free one and getsockname reads it back.
  // Servers in tests running side by side thus don't collide.
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  listen(listener_, 4);
  // Started last, when the socket is listening and the port is known. A client may connect as soon
  // as the constructor returns, even before the thread reaches accept4, since the backlog holds
  // it.
  thread_ = std::thread([this] { Serve(); });
}

// The shutdown makes a waiting accept4 fail, which ends Serve. The descriptor is closed after the
// join, so its number can't be reused while the thread still has it. A conversation in progress is
// not cut off: the join waits for it to end.
ScriptedPop3Server::~ScriptedPop3Server() {
  shutdown(listener_, SHUT_RDWR);
  thread_.join();
  close(listener_);
}

std::vector<std::string> ScriptedPop3Server::Commands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return commands_;
}

int ScriptedPop3Server::CommandsSentAhead() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sentAhead_;
}

// The pause between bytes, with TCP_NODELAY set in Serve, lets them leave as separate segments, so
// a client has to put its lines together from pieces.
bool ScriptedPop3Server::Send(int client, std::string_view data) const {
  if (!behaviour_.repliesByteByByte) return SendAll(client, data);
  for (char byte : data) {
    if (!SendAll(client, std::string_view(&byte, 1))) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void ScriptedPop3Server::WaitForDisconnect() {
  for (int i = 0; i < 200; ++i) {
    {
      // The lock is let go before the sleep, or Serve could not clear connected_ meanwhile.
      // Running out of the 200 rounds of 50 ms is not reported, and with no connection accepted
      // yet the method returns at once.
      std::lock_guard<std::mutex> lock(mutex_);
      if (!connected_) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void ScriptedPop3Server::Serve() {
  for (;;) {
    int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      connected_ = true;
    }
    if (behaviour_.repliesByteByByte) {
      int on = 1;
      // Nagle's algorithm would otherwise gather the single bytes into larger segments.
      setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    Converse(client);
    close(client);
    // Cleared after close, so when WaitForDisconnect sees it the socket is closed and the
    // connection's commands are all recorded.
    std::lock_guard<std::mutex> lock(mutex_);
    connected_ = false;
  }
}

void ScriptedPop3Server::Converse(int client) {
  // The marks belong to one connection: the next one starts with every message present again, even
  // after a QUIT.
  std::vector<bool> deleted(messages_.size(), false);
  if (!Send(client, "+OK scripted server ready\r\n")) return;
  std::string pending;
  char buffer[4096];
  for (;;) {
    // pending keeps bytes across recv calls, so a line may come in several pieces and several
    // lines may come in one.
    std::size_t end = pending.find("\r\n");
    if (end == std::string::npos) {
      ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      pending.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    std::string command = pending.substr(0, end);
    pending.erase(0, end + 2);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      commands_.push_back(command);
      // Bytes left over here arrived before this command was answered. "USER a\r\nPASS b\r\n" in
      // one piece counts 1: PASS is waiting when USER is taken, and nothing when PASS is.
      if (!pending.empty()) ++sentAhead_;
    }
    // The whole line must match, so "RETR 2" doesn't hang up at "RETR 1". hungUp_ outlives the
    // connection, so a client that reconnects and repeats the command gets its answer. The line is
    // already recorded by then.
    if (!hungUp_ && command == behaviour_.hangUpAt) {
      hungUp_ = true;
      return;
    }
    if (!Answer(client, command, deleted)) return;
  }
}

// Answers one command; false ends the connection.
bool ScriptedPop3Server::Answer(int client, const std::string& command, std::vector<bool>& deleted) {
  const std::string verb = command.substr(0, command.find(' '));
  int number = 0;
  // A command without a number leaves 0, which is not valid, so a bare "RETR" or "DELE" falls
  // through to the -ERR at the end.
  std::sscanf(command.c_str(), "%*s %d", &number);
  const bool valid = number >= 1 && static_cast<std::size_t>(number) <= messages_.size();
  if (verb == "CAPA")
    return Send(client,
                std::string("+OK\r\nUSER\r\nUIDL\r\n") + (behaviour_.pipelining ? "PIPELINING\r\n" : "") + ".\r\n");
  if (verb == "USER" || verb == "PASS" || verb == "NOOP") return Send(client, "+OK\r\n");
  if (verb == "QUIT") {
    // With 500 ms per deletion, two marked messages delay the answer by one second.
    std::this_thread::sleep_for(behaviour_.quitTimePerDeletion * std::count(deleted.begin(), deleted.end(), true));
    Send(client, "+OK bye\r\n");
    return false;
  }
  if (verb == "STAT") {
    std::size_t bytes = 0;
    for (const Message& message : messages_) bytes += message.text.size();
    return Send(client, "+OK " + std::to_string(messages_.size()) + " " + std::to_string(bytes) + "\r\n");
  }
  if (verb == "UIDL" || verb == "LIST") {
    std::string listing = "+OK\r\n";
    for (std::size_t i = 0; i < messages_.size(); ++i) {
      // Deleted messages are left out but the others keep their numbers: after DELE 1 of three, 2
      // and 3 are listed, with uid2 and uid3.
      if (deleted[i]) continue;
      listing += std::to_string(i + 1) + " " +
                 (verb == "UIDL" ? "uid" + std::to_string(i + 1) : ListedSize(messages_[i])) + "\r\n";
    }
    return Send(client, listing + ".\r\n");
  }
  if (verb == "DELE" && valid) {
    const Message& message = messages_[static_cast<std::size_t>(number - 1)];
    // A refused message is not marked, so it stays in the listings and adds nothing to QUIT's
    // delay.
    if (!message.deleteRefusal.empty()) return Send(client, message.deleteRefusal + "\r\n");
    deleted[static_cast<std::size_t>(number - 1)] = true;
    return Send(client, "+OK deleted\r\n");
  }
  if (verb == "RETR" && valid) {
    const Message& message = messages_[static_cast<std::size_t>(number - 1)];
    if (!message.refusal.empty()) return Send(client, message.refusal + "\r\n");
    if (message.silentSeconds > 0) {
      pollfd watch{client, POLLIN, 0};
      char ignored[256];
      // A readable socket on which recv gives 0 or less has been closed or has failed. MSG_PEEK
      // leaves any real bytes in place for Converse to read as the next command.
      if (poll(&watch, 1, message.silentSeconds * 1000) > 0 && recv(client, ignored, sizeof ignored, MSG_PEEK) <= 0)
        return false;  // the client gave up
    }
    std::string reply = "+OK\r\n" + DotStuffed(message.text);
    if (message.cutAfter != std::string::npos) {
      // The 5 is the length of "+OK\r\n", so cutAfter counts bytes of the message as sent, doubled
      // dots included. A cutAfter of 10 sends 15 bytes; one beyond the end sends the whole reply
      // and still drops the connection.
      Send(client, std::string_view(reply).substr(0, message.cutAfter + 5));
      return false;
    }
    if (message.bytesPerSecond > 0) return SendSlowly(client, reply, message.bytesPerSecond);
    return Send(client, reply);
  }
  return Send(client, "-ERR unknown command\r\n");
}
