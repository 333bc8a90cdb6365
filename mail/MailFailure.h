#pragma once
// Failures the library's callers tell apart by their kind, not their text.

#include <string>

#include "com/ComError.h"
#include "mail/KVmail.h"

namespace kvmail {

// The fetched message itself cannot be taken; the caller may drop it.
inline TextError UnreadableMessage(const std::string& text) {
  return TextError(text, static_cast<LONG>(MailError::kMessageUnreadable));
}

// The message was not fetched: it is larger than the limit.
inline TextError MessageTooLarge(const std::string& text) {
  return TextError(text, static_cast<LONG>(MailError::kMessageTooLarge));
}

// Attachments were left unsaved; the rest of the message was taken.
inline TextError AttachmentsRefused(const std::string& text) {
  return TextError(text, static_cast<LONG>(MailError::kAttachmentsRefused));
}

// A failed transfer, with the server's reply; a permanent refusal is named so.
inline TextError TransferFailure(const std::string& what, bool refusedForGood) {
  return refusedForGood ? TextError(what, static_cast<LONG>(MailError::kRefusedForGood)) : TextError(what);
}

}  // namespace kvmail
