#include "server/engine/MessageKey.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace {

// "<", a left part, "@", a right part, ">", with no blank and no further
// angle bracket: an id that names one message. Anything else ("<>", a
// constant some program writes, a bare word) could name many.
bool NamesOneMessage(std::string_view messageId) {
  if (messageId.size() < 5 || messageId.front() != '<' || messageId.back() != '>') return false;
  const std::string_view inner = messageId.substr(1, messageId.size() - 2);
  if (inner.find_first_of("<> \t") != std::string_view::npos) return false;
  const std::size_t at = inner.find('@');
  return at != std::string_view::npos && at > 0 && at + 1 < inner.size();
}

// What follows the header section: the bytes after the first empty line,
// whether lines end in LF or CRLF. A message that opens with a line break has
// no headers.
std::string_view Body(std::string_view rawMessage) {
  if (rawMessage.starts_with('\n')) return rawMessage.substr(1);
  if (rawMessage.starts_with("\r\n")) return rawMessage.substr(2);
  for (std::size_t lf = rawMessage.find('\n'); lf != std::string_view::npos; lf = rawMessage.find('\n', lf + 1)) {
    const std::string_view rest = rawMessage.substr(lf + 1);
    if (rest.starts_with('\n')) return rest.substr(1);
    if (rest.starts_with("\r\n")) return rest.substr(2);
  }
  return {};
}

// OpenSSL's digest uses the processor's SHA instructions where it has them:
// the digest of every message read was most of the reading thread's work.
std::string Sha256Key(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr))
    throw std::runtime_error("The SHA-256 digest of a message could not be computed.");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key = "sha256:";
  for (unsigned int i = 0; i < length; ++i) {
    key += kHex[digest[i] >> 4];
    key += kHex[digest[i] & 0xF];
  }
  return key;
}

}  // namespace

std::string MessageKey(std::string_view messageId, std::string_view rawMessage) {
  if (!NamesOneMessage(messageId)) return Sha256Key(rawMessage);
  // A longer id would make a key the database's indexes refuse.
  const std::string id = messageId.size() <= kMaxKeptMessageIdBytes ? std::string(messageId) : Sha256Key(messageId);
  return id + " " + Sha256Key(Body(rawMessage));
}
