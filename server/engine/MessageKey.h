#pragma once
// What identifies a received message for the duplicate check: its
// Message-ID, so that the same letter fetched again is known whatever a
// server added to it, or, for a message without one, a digest of its bytes,
// so that only a byte copy is known. Two different letters with the same
// sender, recipient and date get different keys.

#include <string>
#include <string_view>

// `messageId` as IMailPop::GetID gives it ("" when the message has none);
// `rawMessage` as IMailPop::GetRawMessage gives it. The key is the Message-ID
// when it has the form "<left@right>" (no blank, no further angle bracket),
// else "sha256:" and the lower-case hex SHA-256 digest of every byte of the
// raw message.
std::string MessageKey(std::string_view messageId, std::string_view rawMessage);
