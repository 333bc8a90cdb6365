// The key the duplicate check knows a received message by.

#include <gtest/gtest.h>

#include <string>

#include "server/engine/MessageKey.h"

namespace {

struct KeyCase {
  const char* label;
  std::string messageId;
  std::string raw;
  std::string expected;
};

constexpr const char* kHiDigest = "sha256:8feb89d7e2b042332974d8829e0c2f96fd854f3667ce4a24a026004a7377e8d1";
constexpr const char* kEmptyDigest = "sha256:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr const char* kAbcDigest = "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// "<", `letters` times "a", "@x.example>": `letters` + 12 bytes.
std::string LongId(std::size_t letters) { return "<" + std::string(letters, 'a') + "@x.example>"; }

TEST(MessageKeyTest, TheMessageIdWithItsBodyOrElseTheDigestOfEveryByte) {
  // The digests are the published SHA-256 values of these byte strings ("Hi\r\n", "", "abc", ...).
  const std::string id = "<cv-1@staffing.example>";
  const std::string withId = id + " ";
  const KeyCase cases[] = {
      {"a Message-ID", id, "Message-ID: <cv-1@staffing.example>\r\n\r\nHi\r\n", (withId + kHiDigest)},
      // A relay's header more is the same letter; another body under the id is another letter.
      {"a header more", id, "Received: from relay2\r\nMessage-ID: <cv-1@staffing.example>\r\n\r\nHi\r\n",
       (withId + kHiDigest)},
      {"another body", id, "Message-ID: <cv-1@staffing.example>\r\n\r\nBye\r\n",
       (withId + "sha256:d552ca4dc5020715b1369029916fc74d094bb8b0201199d31533d1cfd0923e6f")},
      {"lines ending in LF", id, "Subject: x\n\nHi\r\n", (withId + kHiDigest)},
      {"a blank line after LF lines", id, "Subject: x\n\r\nHi\r\n", (withId + kHiDigest)},
      {"no header section", id, "\r\nHi\r\n", (withId + kHiDigest)},
      {"headers only", id, "Message-ID: <cv-1@staffing.example>\r\n", (withId + kEmptyDigest)},
      {"no Message-ID", "", "abc", kAbcDigest},
      // An id that could name many messages is no key: the bytes are.
      {"an empty id", "<>", "abc", kAbcDigest},
      {"an id without @", "<12345>", "abc", kAbcDigest},
      {"an id without brackets", "cv-1@staffing.example", "abc", kAbcDigest},
      {"an id with a blank", "<cv 1@staffing.example>", "abc", kAbcDigest},
      {"an id with nothing after @", "<cv-1@>", "abc", kAbcDigest},
      {"an id with nothing before @", "<@staffing.example>", "abc", kAbcDigest},
      {"an empty message", "", "", kEmptyDigest},
      {"one byte", "", "a", "sha256:ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb"},
      // An id up to a header line's 998 bytes is kept; a longer one by its
      // digest, so that the key fits the database's indexes.
      {"an id of 998 bytes", LongId(986), LongId(986) + "\r\n\r\nHi\r\n", (LongId(986) + " " + kHiDigest)},
      {"an id of 999 bytes", LongId(987), LongId(987) + "\r\n\r\nHi\r\n",
       std::string("sha256:76a377b44328247e4b0fc9227b0eda92638353a0320a7e40b39e98791007ee0d ") + kHiDigest},
      // Bytes after a zero byte tell messages apart too.
      {"a zero byte inside", "", std::string("a\0b", 3),
       "sha256:59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(MessageKey(c.messageId, c.raw), c.expected) << c.label;
}

}  // namespace
