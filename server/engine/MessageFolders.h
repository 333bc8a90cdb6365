#pragma once
// CMessageFolders: the message folders of one mailbox's reading. A folder
// whose message is done comes back here emptied and goes to a later message,
// instead of being removed and another made: on ext4 removing a folder took
// 2 to 3 ms (it frees the folder's block), emptying one microseconds a file,
// and the session thread, which lets the messages go, spent a quarter of a
// realistic session removing their folders. A folder that cannot be emptied
// (it holds a folder, or a file stays) is removed instead.
//
// Take and the folders' return may run on different threads.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/PrivateFolder.h"
#include "server/engine/MessageFolder.h"

class CMessageFolders {
 public:
  explicit CMessageFolders(std::string parent) : parent_(std::move(parent)) {}
  CMessageFolders(const CMessageFolders&) = delete;
  CMessageFolders& operator=(const CMessageFolders&) = delete;
  // The folders kept are removed; every folder taken must have come back.
  ~CMessageFolders() = default;

  // An empty folder of its own for one message, inside the parent (made
  // when missing): one kept, else a new one; nullopt when none can be made.
  [[nodiscard]] std::optional<CMessageFolder> Take();
  // Removes the folders kept; those taken still come back.
  void RemoveKept();

 private:
  friend class CMessageFolder;
  // Takes back a folder whose message is done.
  void Keep(kvsys::PrivateFolder folder);

  const std::string parent_;
  std::mutex mutex_;
  std::vector<kvsys::PrivateFolder> kept_;
};
