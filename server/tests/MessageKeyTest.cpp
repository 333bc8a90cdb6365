// The key the duplicate check knows a received message by.

#include <gtest/gtest.h>

#include <string>

#include "server/engine/MessageKey.h"

namespace {

struct KeyCase {
  const char* label;
  std::string messageId;
  std::string raw;
  const char* expected;
};

TEST(MessageKeyTest, TheMessageIdOrElseTheDigestOfEveryByte) {
  // The digests are the published SHA-256 values of these byte strings.
  const KeyCase cases[] = {
      {"a Message-ID", "<cv-1@staffing.example>", "Message-ID: <cv-1@staffing.example>\r\n\r\nHi\r\n",
       "<cv-1@staffing.example>"},
      {"a Message-ID whatever the bytes", "<cv-1@staffing.example>", "other bytes", "<cv-1@staffing.example>"},
      {"no Message-ID", "", "abc", "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // An id that could name many messages is no key: the bytes are.
      {"an empty id", "<>", "abc", "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"an id without @", "<12345>", "abc", "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"an id without brackets", "cv-1@staffing.example", "abc",
       "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"an id with a blank", "<cv 1@staffing.example>", "abc",
       "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"an id with nothing after @", "<cv-1@>", "abc",
       "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"an id with nothing before @", "<@staffing.example>", "abc",
       "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"an empty message", "", "", "sha256:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"one byte", "", "a", "sha256:ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb"},
      // Bytes after a zero byte tell messages apart too.
      {"a zero byte inside", "", std::string("a\0b", 3),
       "sha256:59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(MessageKey(c.messageId, c.raw), c.expected) << c.label;
}

}  // namespace
