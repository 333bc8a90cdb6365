#pragma once
// The checks of the POP3 account and password dialogs, without a window: what
// OK refuses, at which field and with which words, and what it trims.

#include <optional>
#include <string>

#include "common/PortNumbers.h"

// A refused entry: the field the balloon points at, its caption and text.
struct FieldIssue {
  enum class Field { Email, CurrentPassword, NewPassword };
  Field field;
  std::string caption;
  std::string text;

  bool operator==(const FieldIssue&) const = default;
};

// The values of one POP3 mailbox as the account dialog edits them.
struct Pop3Account {
  static constexpr unsigned kPlainPort = 110;
  static constexpr unsigned kSslPort = 995;
  static constexpr int kTextLimit = 50;
  static constexpr unsigned kPortLimit = port_numbers::kLast;

  std::string email;
  std::string server;
  std::string account;
  std::string password;
  unsigned port = kPlainPort;
  bool ssl = false;
};

class CAccountChecks {
 public:
  static constexpr int kPasswordLimit = 20;

  // The port after the SSL box is ticked or cleared: the default of the
  // other kind (110 without SSL, 995 with it) becomes the default of the
  // new one; any other port was chosen by the user and stays.
  static unsigned PortForSsl(bool ssl, unsigned port);

  // OK of the account dialog: an address of blanks only is refused as empty;
  // otherwise the four texts are trimmed and nothing is returned.
  static std::optional<FieldIssue> CheckPop3Account(Pop3Account& account);

  // OK of the password dialog, the checks made before the database is asked,
  // in order: current password required (every user who logs on has one),
  // new password at least as long as the users form asks, new password equal
  // to its confirmation.
  static std::optional<FieldIssue> CheckPasswordChange(const std::string& typedCurrent, const std::string& newPassword,
                                                       const std::string& confirmation);
  // The balloon of a current password the database did not accept.
  static FieldIssue WrongCurrentPassword();

  // The balloon of an empty required field: "Required field is empty!" /
  // "You should specify <name> field".
  static FieldIssue Required(FieldIssue::Field field, const std::string& name);
};
