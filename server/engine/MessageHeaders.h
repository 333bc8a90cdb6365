#pragma once
// CMessageHeaders: what the session needs from a received message's header
// that the mail component does not give: every To and Cc address, and
// whether the message was sent by a program (an automatic reply, a list).

#include <string>
#include <string_view>
#include <vector>

class CMessageHeaders {
 public:
  // Reads the header section of a raw message; a message without one gives
  // no recipients and counts as not automatic.
  static CMessageHeaders Parse(std::string_view rawMessage);

  // The bare addresses of To and Cc, in the order they appear.
  const std::vector<std::string>& Recipients() const { return recipients_; }
  // True when "Auto-Submitted" is present and not "no", or "Precedence" is
  // "bulk", "list" or "junk": such a message gets no automatic reply.
  bool IsAutomatic() const { return automatic_; }

 private:
  std::vector<std::string> recipients_;
  bool automatic_ = false;
};

// True when the text is one plain e-mail address (local part, "@", domain)
// with no display name, blank, control character, CR or LF: an address an
// automatic reply may go to.
bool IsValidReplyAddress(std::string_view address);

// Ensures GMime is initialised in this process (once).
void EnsureMimeLibrary();
