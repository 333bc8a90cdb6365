#pragma once
// CHeldBytes: the bytes of one message that the mailbox reader counts as
// held, from the message's reading until they are let go (its store has
// ended) or the message goes. Move-only; it must go, or be let go, before
// its reader.

#include <cstddef>

class CMailboxReader;

class CHeldBytes {
 public:
  CHeldBytes() = default;
  CHeldBytes(CMailboxReader& reader, std::size_t bytes) : reader_(&reader), bytes_(bytes) {}
  CHeldBytes(CHeldBytes&& other) noexcept;
  CHeldBytes& operator=(CHeldBytes&& other) noexcept;
  CHeldBytes(const CHeldBytes&) = delete;
  CHeldBytes& operator=(const CHeldBytes&) = delete;
  ~CHeldBytes() { LetGo(); }

  // Tells the reader the bytes are no longer held; once only.
  void LetGo();

 private:
  CMailboxReader* reader_ = nullptr;
  std::size_t bytes_ = 0;
};
