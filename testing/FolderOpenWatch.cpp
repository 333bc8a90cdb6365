/*
 * Collects open events for one folder through a non-blocking inotify descriptor, which the object
 * owns; Opened drains the queue, so each event is reported once.
 */
#include "FolderOpenWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

FolderOpenWatch::FolderOpenWatch(const std::string& folder) : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (descriptor_ < 0 || ::inotify_add_watch(descriptor_, folder.c_str(), IN_OPEN) < 0) {
    // The text is taken before close, which may change errno.
    const std::string reason = std::strerror(errno);
    if (descriptor_ >= 0) ::close(descriptor_);
    throw std::runtime_error("cannot watch " + folder + ": " + reason);
  }
}

FolderOpenWatch::~FolderOpenWatch() { ::close(descriptor_); }

std::vector<std::string> FolderOpenWatch::Opened() {
  std::vector<std::string> names;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t length = ::read(descriptor_, buffer, sizeof buffer);
    // An empty queue gives EAGAIN, so the call returns without waiting.
    if (length <= 0) break;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // The folder's own opening (a listing) carries no name.
      if (event->len > 0) names.emplace_back(event->name);
      // Records vary in size: `len` counts the name with its padding.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return names;
}
