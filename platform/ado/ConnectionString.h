#pragma once
// Connection strings in ADO form ("Key=Value;Key=Value"), read into the
// keyword/value pairs that libpq takes as arrays, so that no value can add a
// keyword of its own.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ado {

using ConnectionParameters = std::vector<std::pair<std::string, std::string>>;

// The pairs of an ADO connection string, keys trimmed, values unquoted.
// Values holding ';' or quotes must be quoted ("…" or '…', the quote doubled
// inside). Throws AdoError for a malformed string.
std::vector<std::pair<std::string, std::string>> SplitConnectionString(std::string_view text);

// Quotes a value for an ADO connection string when it needs it.
std::string QuoteConnectionValue(std::string_view value);

// Who a connection acts as beyond what its connection string says: the role
// an integrated-security connection logs on as (empty: the operating-system
// user's own), and server settings every session starts with (name, value).
struct SessionIdentity {
  std::string integratedRole;
  std::vector<std::pair<std::string, std::string>> settings;
};

// libpq parameters for an ADO connection string:
//   Data Source: a folder (starting with "/") is the Unix socket folder,
//     "/folder,port" with a port;
//     otherwise a host name or address, "host,port" or "host:port" (an IPv6
//     address: "address,port"); a host other than the machine itself
//     (localhost, 127.0.0.0/8, ::1) gets sslmode=verify-full unless the
//     environment sets PGSSLMODE;
//     "", "." and "(local)" the local default socket;
//   Initial Catalog: the database; User ID / Password: a password login;
//   Integrated Security=SSPI: the operating-system user (peer authentication),
//     any User ID and Password being ignored.
// Provider and Persist Security Info are accepted and ignored; any other key
// is refused with AdoError. `timeoutSeconds` > 0 becomes connect_timeout.
// `identity` names the integrated-security role and adds its settings to the
// session's start-up options.
ConnectionParameters ToLibpqParameters(std::string_view connectionString, int timeoutSeconds,
                                       const SessionIdentity& identity = {});

}  // namespace ado
