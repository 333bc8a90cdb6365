#pragma once
// A message ready to go out: its envelope and its text with CR LF line ends.

#include <string>
#include <vector>

namespace kvmail {

struct WireMessage {
  std::string sender;                   // MAIL FROM; empty: the null sender
  std::vector<std::string> recipients;  // RCPT TO
  std::string data;                     // the message text
};

}  // namespace kvmail
