/*
 * Turns an ADO connection string into the keyword and value pairs that libpq connects with.
 * ToLibpqParameters first has the text split and unquoted, gathers the recognised keys into local
 * variables, and only then appends the parameters, so the order of the keys in the string does not
 * matter. AddServer decides between a socket and a network host and asks for a verified server
 * where the host is not this machine. Bad input leaves through Refuse as an AdoError, so a caller
 * does not get a half-built list. Nothing is kept between calls.
 */
#include "ado/ConnectionString.h"

#include <arpa/inet.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "ado/AdoError.h"
#include "text/Ascii.h"

namespace ado {
namespace {

// The result is a view into the caller's text, so it must not outlive that text. The casts matter
// because isspace is undefined for a negative char, which a UTF-8 byte can be.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Being noreturn, it lets the callers use a failed check as a guard and go on without a return of
// their own.
[[noreturn]] void Refuse(const std::string& why) { throw AdoError(kConnectionSource, why); }

// Reads a quoted value starting at text[pos] (the quote), moving pos past it.
std::string ReadQuoted(std::string_view text, std::size_t& pos) {
  // The opening quote may be either kind, and only the same kind closes the value, so the other
  // kind can stand inside it undoubled.
  char quote = text[pos++];
  std::string value;
  while (true) {
    if (pos >= text.size()) Refuse("Connection string has an unclosed quote.");
    char c = text[pos++];
    if (c == quote) {
      // A doubled quote is one quote of the value and a single one ends it: "a""b" reads as a"b.
      if (pos < text.size() && text[pos] == quote) {
        value += quote;
        ++pos;
        continue;
      }
      return value;
    }
    value += c;
  }
}

// Empty text is not a number, so a server ending in a bare comma, such as "db,", is refused as
// having a bad port.
bool IsDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// stat follows links, so a link to a folder counts as one. A path that cannot be examined counts
// as no folder.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The names of this machine itself: "localhost", 127.0.0.0/8 and ::1.
bool IsLoopback(const std::string& host) {
  if (text::LowerAscii(host) == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return ntohl(v4.s_addr) >> 24 == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Across a network the server must prove who it is: otherwise the password
// goes, in plain text when no TLS is offered, to whoever answers. A loopback
// connection never leaves the machine and is left, like a socket, to libpq's
// default; so is every connection when PGSSLMODE gives the user's own choice.
void AddTransportSecurity(const std::string& host, ConnectionParameters& parameters) {
  if (IsLoopback(host)) return;
  const char* chosen = std::getenv("PGSSLMODE");
  // A parameter takes precedence over the environment in libpq, so adding one here would override
  // the user's choice. An empty variable counts as no choice.
  if (chosen != nullptr && *chosen != '\0') return;
  parameters.emplace_back("sslmode", "verify-full");
}

// Where the port starts in "host,port" or "host:port"; an IPv6 address has
// colons of its own, so it takes its port after a comma only.
std::size_t PortSeparator(const std::string& server) {
  // "db:5432" has one colon and is split there; "::1,5433" has three, so only the comma separates
  // the port.
  const bool ipv6 = std::count(server.begin(), server.end(), ':') > 1;
  return ipv6 ? server.find(',') : server.find_first_of(",:");
}

void AddServer(std::string_view source, ConnectionParameters& parameters) {
  std::string server(Trim(source));
  // With no host parameter, libpq uses its own default.
  if (server.empty() || server == "." || text::LowerAscii(server) == "(local)") return;
  if (server.front() == '/') {
    // "/socket/folder" or "/socket/folder,port"
    std::string port;
    // The last comma starts the port, so a folder whose name contains a comma must be given with a
    // port after it.
    std::size_t comma = server.rfind(',');
    if (comma != std::string::npos) {
      port = server.substr(comma + 1);
      server.resize(comma);
      if (!IsDigits(port)) Refuse("Data Source has a bad port: " + port);
    }
    if (!IsFolder(server)) Refuse("Data Source " + server + " is not a folder.");
    // libpq takes a host that begins with a slash as a socket folder. The return below also skips
    // the TLS setting, which has no use on a socket.
    parameters.emplace_back("host", server);
    if (!port.empty()) parameters.emplace_back("port", port);
    return;
  }
  // "host\instance" names an instance of the server; PostgreSQL has one per port.
  server = server.substr(0, server.find('\\'));
  std::size_t separator = PortSeparator(server);
  // Without a port the separator is npos, and substr then takes the whole text as the host.
  std::string host = server.substr(0, separator);
  if (host.empty()) Refuse("Data Source has no host name.");
  parameters.emplace_back("host", host);
  if (separator != std::string::npos) {
    std::string port(Trim(std::string_view(server).substr(separator + 1)));
    if (!IsDigits(port)) Refuse("Data Source has a bad port: " + port);
    parameters.emplace_back("port", port);
  }
  AddTransportSecurity(host, parameters);
}

}  // namespace

// Pairs come back in the order written, repeated keys included; what a repeat means is left to the
// caller.
std::vector<std::pair<std::string, std::string>> SplitConnectionString(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t equals = text.find('=', pos);
    std::size_t semicolon = text.find(';', pos);
    // No '=' before the next ';' means the entry is not a pair. Blank ones, as in "a=1;;b=2" or
    // after a last ';', are skipped and others are refused.
    if (equals == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < equals)) {
      // When there is no further ';' the count is far too large, and substr cuts it to the end of
      // the text.
      if (!Trim(text.substr(pos, semicolon - pos)).empty())
        Refuse("Connection string entry without '=': " + std::string(Trim(text.substr(pos, semicolon - pos))));
      if (semicolon == std::string_view::npos) break;
      pos = semicolon + 1;
      continue;
    }
    // Only the first '=' divides the entry, so "Password=a=b" gives the value a=b.
    std::string key(Trim(text.substr(pos, equals - pos)));
    if (key.empty()) Refuse("Connection string entry without a key.");
    pos = equals + 1;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    std::string value;
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
      value = ReadQuoted(text, pos);
      while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
      // After the closing quote only blanks may come before the ';', so a value with a stray quote
      // inside is refused and not cut short.
      if (pos < text.size() && text[pos] != ';') Refuse("Connection string has text after a quoted value.");
    } else {
      std::size_t end = text.find(';', pos);
      value = std::string(Trim(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos)));
      pos = end == std::string_view::npos ? text.size() : end;
    }
    if (pos < text.size()) ++pos;  // the ';'
    pairs.emplace_back(std::move(key), std::move(value));
  }
  return pairs;
}

std::string QuoteConnectionValue(std::string_view value) {
  // These are the values SplitConnectionString would otherwise read back differently: a ';' ends a
  // value, a leading quote opens one, and outer blanks are trimmed. For example a"b becomes
  // "a""b".
  bool needsQuotes = value.find_first_of(";\"'") != std::string_view::npos ||
                     (!value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) ||
                                         std::isspace(static_cast<unsigned char>(value.back()))));
  if (!needsQuotes) return std::string(value);
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

namespace {

// A value of libpq's start-up options: blanks and backslashes escaped.
std::string OptionValue(std::string_view value) {
  std::string escaped;
  for (char c : value) {
    // The server splits the options text at blanks, so an unescaped blank would end the value and
    // start another option.
    if (c == '\\' || std::isspace(static_cast<unsigned char>(c))) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

// A later entry replaces an earlier one for the same setting, also under another spelling:
// "Server=a;Address=b" connects to b.
ConnectionParameters ToLibpqParameters(std::string_view connectionString, int timeoutSeconds,
                                       const SessionIdentity& identity) {
  std::string server, database, user, password;
  bool integrated = false;
  for (auto& [key, value] : SplitConnectionString(connectionString)) {
    std::string name = text::LowerAscii(key);
    if (name == "data source" || name == "server" || name == "address")
      server = value;
    else if (name == "initial catalog" || name == "database")
      database = value;
    else if (name == "user id" || name == "uid")
      user = value;
    else if (name == "password" || name == "pwd")
      password = value;
    else if (name == "integrated security")
      integrated = text::LowerAscii(value) == "sspi" || text::LowerAscii(value) == "true";
    else if (name == "provider" || name == "persist security info")
      continue;
    else
      Refuse("Unknown connection string keyword: " + key);
  }
  ConnectionParameters parameters;
  AddServer(server, parameters);
  if (!database.empty()) parameters.emplace_back("dbname", database);
  if (!integrated) {
    // Checked only for a password login, since an integrated one takes its role from the identity
    // or leaves the user to libpq.
    if (user.empty()) Refuse("Connection string has no User ID.");
    parameters.emplace_back("user", user);
    parameters.emplace_back("password", password);
  } else if (!identity.integratedRole.empty()) {
    parameters.emplace_back("user", identity.integratedRole);
  }
  if (timeoutSeconds > 0) parameters.emplace_back("connect_timeout", std::to_string(timeoutSeconds));
  parameters.emplace_back("client_encoding", "UTF8");
  // The ISO date style is what VariantFromPg relies on: it reads dates year first.
  std::string options = "-c DateStyle=ISO,MDY -c client_min_messages=warning";
  for (const auto& [name, value] : identity.settings) options += " -c " + OptionValue(name) + "=" + OptionValue(value);
  parameters.emplace_back("options", options);
  return parameters;
}

}  // namespace ado
