/*
 * Talks to the server through curl_easy_send and curl_easy_recv, waiting with poll when libcurl
 * has nothing to give or cannot take more. Received bytes gather in in_, and inAt_ marks how far
 * ReadStatus and ReadBody have taken them; what lies beyond belongs to later replies. A caller
 * must therefore take replies in order, and the body of a multi-line reply right after its status
 * line.
 */
#include "mail/Pop3Channel.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kvmail {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
// A status line longer than this is no POP3 reply.
constexpr std::size_t kMaxStatusBytes = 64 * 1024;

curl_socket_t ActiveSocket(CURL* curl) {
  curl_socket_t socket = CURL_SOCKET_BAD;
  curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket);
  return socket;
}

std::string CurlText(const char* what, CURLcode code) { return std::string(what) + curl_easy_strerror(code) + "."; }

}  // namespace

// The handle is borrowed and must outlive the channel. Its socket is asked for once, so the login
// must be done by now.
Pop3Channel::Pop3Channel(CURL* curl, long timeoutSeconds, long minBytesPerSecond)
    : curl_(curl),
      socket_(ActiveSocket(curl)),
      timeoutSeconds_(timeoutSeconds),
      minBytesPerSecond_(minBytesPerSecond),
      chunk_(new char[kChunkBytes]) {}

void Pop3Channel::Wait(short events, long timeoutSeconds) {
  pollfd watch{socket_, events, 0};
  int ready = 0;
  do {
    // The cap of a day keeps the milliseconds, 86,400,000, within poll's int. A signal starts the
    // wait anew with the full time. A hang-up also counts as ready; the next send or receive then
    // reports it.
    ready = poll(&watch, 1, static_cast<int>(std::min(timeoutSeconds, 24L * 3600) * 1000));
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) throw Failure(Fault::TimedOut, "server response timeout.");
  if (ready < 0) throw Failure(Fault::Failed, std::string("The connection failed: ") + std::strerror(errno) + ".");
}

void Pop3Channel::Send(std::string_view command) {
  std::string line(command);
  line += "\r\n";
  std::string_view left(line);
  // libcurl may take only part of the line, so the rest is offered again until none is left.
  while (!left.empty()) {
    std::size_t sent = 0;
    const CURLcode code = curl_easy_send(curl_, left.data(), left.size(), &sent);
    if (code == CURLE_AGAIN) {
      Wait(POLLOUT, timeoutSeconds_);
      continue;
    }
    if (code != CURLE_OK) throw Failure(Fault::Failed, CurlText("Can't send to the server: ", code));
    left.remove_prefix(sent);
  }
}

void Pop3Channel::Fill(long timeoutSeconds) {
  // Bytes already taken are dropped before more are added, which moves the waiting ones to the
  // front: indexes and pointers into in_ from before a Fill no longer hold.
  if (inAt_ == in_.size()) {
    in_.clear();
    inAt_ = 0;
  } else if (inAt_ > 0) {
    in_.erase(0, inAt_);
    inAt_ = 0;
  }
  for (;;) {
    std::size_t got = 0;
    // Receiving is tried before polling, because the TLS layer may already hold decrypted bytes
    // that poll on the socket would not show.
    const CURLcode code = curl_easy_recv(curl_, chunk_.get(), kChunkBytes, &got);
    if (code == CURLE_OK) {
      if (got == 0) throw Failure(Fault::Closed, "The server closed the connection.");
      in_.append(chunk_.get(), got);
      return;
    }
    if (code != CURLE_AGAIN) throw Failure(Fault::Failed, CurlText("Can't receive from the server: ", code));
    Wait(POLLIN, timeoutSeconds);
  }
}

void Pop3Channel::Need(std::size_t count) {
  while (in_.size() - inAt_ < count) {
    // Counts waiting bytes, not the size of in_, since Fill also removes taken ones; the
    // difference is what has just arrived.
    const std::size_t before = in_.size() - inAt_;
    Fill(timeoutSeconds_);
    CheckPace(in_.size() - inAt_ - before);
  }
}

std::string Pop3Channel::ReadStatus(long timeoutSeconds) {
  std::size_t searched = inAt_;
  for (;;) {
    const std::size_t end = in_.find('\n', searched);
    if (end != std::string::npos) {
      std::string line = in_.substr(inAt_, end - inAt_);
      inAt_ = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (in_.size() - inAt_ > kMaxStatusBytes)
      throw Failure(Fault::Failed,
                    "The server's reply line is longer than " + std::to_string(kMaxStatusBytes) + " bytes.");
    // Where the unsearched bytes will start once Fill has moved the rest to the front: with inAt_
    // 10 and 14 bytes in in_, the search goes on at 4.
    searched = in_.size() - inAt_;
    Fill(timeoutSeconds > 0 ? timeoutSeconds : timeoutSeconds_);
  }
}

void Pop3Channel::CheckPace(std::size_t received) {
  paceBytes_ += received;
  const auto elapsed = std::chrono::steady_clock::now() - paceStart_;
  if (elapsed < std::chrono::seconds(timeoutSeconds_)) return;
  // At 16,384 bytes a second and 30 seconds, a window must bring 491,520 bytes. A window that
  // passes is followed by a new one, so an early burst cannot make up for a later stall.
  if (paceBytes_ < static_cast<std::size_t>(minBytesPerSecond_) * static_cast<std::size_t>(timeoutSeconds_)) {
    throw Failure(Fault::TooSlow, "Operation too slow. Less than " + std::to_string(minBytesPerSecond_) +
                                      " bytes/sec transferred the last " + std::to_string(timeoutSeconds_) +
                                      " seconds.");
  }
  paceStart_ = std::chrono::steady_clock::now();
  paceBytes_ = 0;
}

// Lines are taken whole where they are whole in what was received; a line
// that starts with "." has it doubled, and "." alone ends the reply.
void Pop3Channel::ReadBody(std::string* body, std::size_t limit) {
  paceStart_ = std::chrono::steady_clock::now();
  paceBytes_ = 0;
  std::size_t kept = 0;
  bool lineStart = true;
  try {
    for (;;) {
      if (lineStart) {
        Need(1);
        if (in_[inAt_] == '.') {
          // The end mark may arrive split, so each further byte is awaited before deciding. For
          // ".\r\n" the three bytes are taken and the reply ends; for "..a" only the first dot is
          // skipped and ".a" is kept.
          Need(2);
          if (in_[inAt_ + 1] == '\r') {
            Need(3);
            if (in_[inAt_ + 2] == '\n') {
              inAt_ += 3;
              return;
            }
          }
          ++inAt_;
        }
        lineStart = false;
      }
      Need(1);
      const char* start = in_.data() + inAt_;
      const std::size_t waiting = in_.size() - inAt_;
      const char* newline = static_cast<const char*>(std::memchr(start, '\n', waiting));
      const std::size_t take = newline ? static_cast<std::size_t>(newline - start) + 1 : waiting;
      // Checked before appending, so a body of exactly `limit` bytes still passes. Line ends
      // count, skipped dots do not, and the limit holds for a dropped body too.
      if (kept + take > limit)
        throw Failure(Fault::TooLarge, "The answer is longer than " + std::to_string(limit) + " bytes.");
      if (body) body->append(start, take);
      kept += take;
      inAt_ += take;
      // A piece without a newline leaves its line open, so a dot at the start of the next piece is
      // plain text.
      lineStart = newline != nullptr;
    }
  } catch (const Failure& failure) {
    // Only a hang-up gets a new text here; `body` keeps what was appended before the failure.
    if (failure.fault() != Fault::Closed) throw;
    throw Failure(Fault::Closed, "The server closed the connection before the end of the answer.");
  }
}

}  // namespace kvmail
