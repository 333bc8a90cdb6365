// The identity a mailbox lock is keyed on: one mailbox whatever way its
// server, login and port are written, two mailboxes whenever they differ.

#include <gtest/gtest.h>

#include "server/engine/MailboxLock.h"

namespace {

// Gives IdentifyMailbox the same mailbox in several spellings and compares the whole identity. A
// host name becomes its address, the login is lowered in case, and port 0 becomes 110. A name that
// cannot be resolved is kept in lower case, so it still has an identity of its own.
TEST(MailboxIdentityTest, NamesOneMailboxWhateverWayItIsWritten) {
  struct Case {
    const char* label;
    const char* server;
    const char* login;
    int port;
    // Login, server and port in this order, unlike the order of the arguments above.
    MailboxIdentity expected;
  };
  const Case cases[] = {
      {"a host name resolves", "localhost", "jobs", 110, {"jobs", "127.0.0.1", 110}},
      {"the address itself", "127.0.0.1", "jobs", 110, {"jobs", "127.0.0.1", 110}},
      {"host case ignored", "LocalHost", "jobs", 110, {"jobs", "127.0.0.1", 110}},
      {"login case ignored", "localhost", "Jobs", 110, {"jobs", "127.0.0.1", 110}},
      {"port 0 is POP3's port", "localhost", "jobs", 0, {"jobs", "127.0.0.1", 110}},
      {"IPv4-mapped IPv6 address", "::ffff:127.0.0.1", "jobs", 110, {"jobs", "127.0.0.1", 110}},
      {"another port", "localhost", "jobs", 995, {"jobs", "127.0.0.1", 995}},
      {"another login", "127.0.0.1", "sales", 110, {"sales", "127.0.0.1", 110}},
      {"an IPv6 address", "::1", "jobs", 110, {"jobs", "::1", 110}},
      {"IPv6 written long", "0:0:0:0:0:0:0:1", "jobs", 110, {"jobs", "::1", 110}},
      {"a name that does not resolve",
       "Mail.No-Such-Host.invalid",
       "jobs",
       110,
       {"jobs", "mail.no-such-host.invalid", 110}},
      {"no server", "", "jobs", 110, {"jobs", "", 110}},
  };
  // The localhost rows need a machine that resolves this name to 127.0.0.1.
  for (const Case& c : cases) EXPECT_EQ(IdentifyMailbox(c.server, c.login, c.port), c.expected) << c.label;
}

}  // namespace
