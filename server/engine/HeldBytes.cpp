/*
 * Passes the duty to report held bytes from object to object; a moved-from object has no reader
 * and reports nothing.
 */
#include "server/engine/HeldBytes.h"

#include <utility>

#include "server/engine/MailboxReader.h"

CHeldBytes::CHeldBytes(CHeldBytes&& other) noexcept
    : reader_(std::exchange(other.reader_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

CHeldBytes& CHeldBytes::operator=(CHeldBytes&& other) noexcept {
  if (this != &other) {
    // The bytes held so far are reported first, or the reader would count them on.
    LetGo();
    reader_ = std::exchange(other.reader_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

void CHeldBytes::LetGo() {
  if (CMailboxReader* reader = std::exchange(reader_, nullptr)) reader->LetGo(bytes_);
}
