#pragma once
// What identifies a received message for the duplicate check. A message
// with a Message-ID is known by the id and a digest of its body, so that the
// same letter fetched again is known whatever a relay added to its headers,
// and a different letter that reuses the id is not. A message without one is
// known by a digest of its bytes, so that only a byte copy is known. Two
// different letters with the same sender, recipient and date get different
// keys. An id longer than a header line may be is known by its digest.

#include <cstddef>
#include <string>
#include <string_view>

// The longest Message-ID a key holds as it stands: a header line's limit in
// RFC 5322.
inline constexpr std::size_t kMaxKeptMessageIdBytes = 998;

// `messageId` as IMailPop::GetID gives it ("" when the message has none);
// `rawMessage` as IMailPop::GetRawMessage gives it. When the id has the form
// "<left@right>" (no blank, no further angle bracket) the key is the id, a
// blank, "sha256:" and the lower-case hex SHA-256 digest of the body (the
// bytes after the first empty line; none when there is no empty line), the
// id itself replaced by "sha256:" and its digest when it is longer than
// kMaxKeptMessageIdBytes; else "sha256:" and the digest of every byte of the
// raw message.
std::string MessageKey(std::string_view messageId, std::string_view rawMessage);
