#pragma once
// CMapiMail: hands one prepared e-mail to the user's own mail program, which
// shows it for the user to review and send. The mail program is reached
// through xdg-email, started with an argument vector (never a shell line).

#include <optional>
#include <string>
#include <vector>

#include "com/Types.h"

class CMapiMail {
 public:
  // The status codes Send answers, with the values of the mail interface
  // they stand in for.
  static constexpr LONG kSuccess = 0;
  static constexpr LONG kFailure = 2;
  static constexpr LONG kAttachmentNotFound = 11;
  static constexpr LONG kInvalidRecipients = 25;

  // Starts the mail program with a message to the address: the subject, the
  // text as its body and the files attached. The recipient's name is not
  // passed: a mailto link carries bare addresses only. kSuccess when the
  // mail program was started; kInvalidRecipients for an address that is not
  // a single plain address (or starts with "-" or holds ":"), kAttachmentNotFound for a file that does not
  // exist, kFailure for a subject holding a line break, when the desktop has
  // no mail program or when xdg-email cannot be started.
  static LONG Send(const std::string& address, const std::string& name, const std::string& subject,
                   const std::string& text, const std::vector<std::string>& attachments = {});

  // Whether the desktop names a program for mail links (xdg-mime): without
  // one, xdg-email opens nothing.
  static bool HasMailProgram();

  // The argument vector Send starts (program first), or the refusal's
  // status code. Attachments are given as absolute paths.
  struct Command {
    std::vector<std::string> arguments;
    LONG refusal = kSuccess;
  };
  static Command BuildCommand(const std::string& address, const std::string& subject, const std::string& text,
                              const std::vector<std::string>& attachments);
};
