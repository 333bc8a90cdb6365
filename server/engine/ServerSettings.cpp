/*
 * Reads and writes the server's options, with no cache here: a getter goes back to its store at
 * each call, so a setter's new value needs no reload step. General options live under one per-user
 * registry key, the database connection goes through CRegistrySettings, and the automatic-reply
 * text is a file in the program folder. The four general helpers swallow registry errors, so a
 * failed read looks like an absent value and a failed write leaves no trace. List files take
 * another path: lines are cut into pieces, then trimmed, upper-cased and collected, replacing the
 * caller's list.
 */
#include "server/engine/ServerSettings.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "common/PasswordScramble.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "registry/Registry.h"

namespace {

// ReadInt, WriteInt, ReadText and WriteText all use this key under the current user, so options
// belong to the account the process runs as. Changing the path would leave stored options behind
// and bring the defaults back.
constexpr const char* kOptionsKey = "Software\\Zelt Software\\KVServer\\General Settings";
// Passwords are stored and read up to this many characters.
constexpr std::size_t kPasswordLimit = 259;
// In bytes, not characters. Longer lines are not dropped or truncated; PieceLength and
// AppendPieces turn them into several entries.
constexpr std::size_t kListLineLimit = 999;

// Adds a slash only where the folder lacks one, so "/a" and "/a/" both give "/a/name". An empty
// folder leaves the bare name, which is then relative to the current directory.
std::string PathIn(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(name);
}

// A fixed ASCII set rather than isspace, which depends on the locale and must not be given a
// negative char, as the bytes of UTF-8 text can be.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Inner blanks stay: "  Foo Bar\r" becomes "FOO BAR". Only a to z are raised, so the bytes of
// multi-byte UTF-8 characters pass unchanged. A line of blanks alone makes begin meet end and
// gives an empty string.
std::string UpperTrimmed(std::string_view line) {
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && IsBlank(line[begin])) ++begin;
  while (end > begin && IsBlank(line[end - 1])) --end;
  std::string entry(line.substr(begin, end - begin));
  for (char& c : entry)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return entry;
}

// The length of the next piece of a long line: at most the limit, cut back to
// the start of a UTF-8 character so no character is split.
std::size_t PieceLength(std::string_view line) {
  if (line.size() <= kListLineLimit) return line.size();
  // The byte tested is the first one after the piece, and it exists because the line is longer
  // than the limit. Should a two-byte character sit at offsets 998 and 999, offset 999 is a
  // continuation byte, so the length drops to 998 and the whole character opens the next piece.
  std::size_t length = kListLineLimit;
  while (length > 0 && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80) --length;
  // Text made of continuation bytes alone would bring the length down to 0; the full limit is used
  // then, because AppendPieces would loop forever on a piece of no length.
  return length == 0 ? kListLineLimit : length;
}

// Line ends are stripped before the cutting, so a trailing '\r' can't become a piece of its own.
// An empty line adds nothing. 1500 ASCII bytes give two pieces, of 999 and 501 bytes.
void AppendPieces(std::string_view line, std::vector<std::string>& pieces) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  while (!line.empty()) {
    std::size_t length = PieceLength(line);
    pieces.emplace_back(line.substr(0, length));
    line.remove_prefix(length);
  }
}

// The limit counts bytes. Both password setters cut before storing, and ReadSmtpPassword cuts
// again after unscrambling, so a longer value put in the registry by other means is held to the
// same limit.
std::string CutPassword(std::string_view value) {
  std::string password(value.substr(0, std::min(value.size(), kPasswordLimit)));
  return password;
}

}  // namespace

// Trailing slashes go, but the size test keeps a lone "/" so that the root folder doesn't turn
// into an empty, relative path: "/srv/kv//" becomes "/srv/kv".
CServerSettings::CServerSettings(std::string programFolder) : programFolder_(std::move(programFolder)) {
  while (programFolder_.size() > 1 && programFolder_.back() == '/') programFolder_.pop_back();
}

// A missing key, a missing value and a registry error all give the default, so callers can't tell
// them apart. No range is checked here; that is left to the getter or its caller.
int CServerSettings::ReadInt(const char* name, int defaultValue) {
  try {
    std::optional<registry::Key> key = registry::Key::Open(registry::Root::CurrentUser, kOptionsKey);
    if (!key) return defaultValue;
    std::optional<std::uint32_t> value = key->GetDword(name);
    // The stored 32 bits are read as signed, the reverse of the cast in WriteInt: -1 is stored as
    // 0xFFFFFFFF and comes back as -1.
    return value ? static_cast<int>(static_cast<std::int32_t>(*value)) : defaultValue;
  } catch (const registry::RegistryError&) {
    return defaultValue;
  }
}

void CServerSettings::WriteInt(const char* name, int value) {
  try {
    // Create rather than Open, so that the first option saved on a new account also makes the key.
    registry::Key::Create(registry::Root::CurrentUser, kOptionsKey).SetDword(name, static_cast<std::uint32_t>(value));
  } catch (const registry::RegistryError&) {
    // Write failures of the settings are not reported.
  }
}

// An absent value and a stored empty text both come back as an empty string, as does a failed
// read.
std::string CServerSettings::ReadText(const char* name) {
  try {
    std::optional<registry::Key> key = registry::Key::Open(registry::Root::CurrentUser, kOptionsKey);
    if (!key) return std::string();
    return key->GetString(name).value_or(std::string());
  } catch (const registry::RegistryError&) {
    return std::string();
  }
}

void CServerSettings::WriteText(const char* name, std::string_view value) {
  try {
    registry::Key::Create(registry::Root::CurrentUser, kOptionsKey).SetString(name, value);
  } catch (const registry::RegistryError&) {
    // Write failures of the settings are not reported.
  }
}

// The value name must be spelled the same way in the getter and the setter, three l's included. A
// changed spelling would no longer find the stored choice and would read as 1.
int CServerSettings::GetAutoScroll() const { return ReadInt("AutoScrolll", 1); }
void CServerSettings::SetAutoScroll(int value) const { WriteInt("AutoScrolll", value); }
int CServerSettings::GetLogEnabled() const { return ReadInt("LogEnabled", 1); }
void CServerSettings::SetLogEnabled(int value) const { WriteInt("LogEnabled", value); }
int CServerSettings::GetKeepLogFiles() const { return ReadInt("Keep Log Files", 7); }
// Zero stands for "use the default" and is stored as 7; other values are stored as given.
void CServerSettings::SetKeepLogFiles(int value) const { WriteInt("Keep Log Files", value == 0 ? 7 : value); }
int CServerSettings::GetErrorReportingEnabled() const { return ReadInt("Error Reporting Enabled", 0); }
void CServerSettings::SetErrorReportingEnabled(int value) const { WriteInt("Error Reporting Enabled", value); }
std::string CServerSettings::GetSendErrorReportTo() const { return ReadText("Send error report to"); }
void CServerSettings::SetSendErrorReportTo(std::string_view value) const { WriteText("Send error report to", value); }
std::string CServerSettings::GetEmailErrorReportSubject() const { return ReadText("E-mail error report subject"); }
void CServerSettings::SetEmailErrorReportSubject(std::string_view value) const {
  WriteText("E-mail error report subject", value);
}
int CServerSettings::GetUseMSWord() const { return ReadInt("Use MS Word", 0); }
void CServerSettings::SetUseMSWord(int value) const { WriteInt("Use MS Word", value); }

// This switch and the ones by table that follow default to 1, so with nothing stored they all read
// as on. Each has its own value, and none of the getters looks at "Reparsing Enabled" for the
// others; combining them is up to the caller.
int CServerSettings::GetReparsingEnabled() const { return ReadInt("Reparsing Enabled", 1); }
void CServerSettings::SetReparsingEnabled(int value) const { WriteInt("Reparsing Enabled", value); }
int CServerSettings::GetReparsingBySkills() const { return ReadInt("Reparsing by skills", 1); }
void CServerSettings::SetReparsingBySkills(int value) const { WriteInt("Reparsing by skills", value); }
int CServerSettings::GetReparsingByCountry() const { return ReadInt("Reparsing by country", 1); }
void CServerSettings::SetReparsingByCountry(int value) const { WriteInt("Reparsing by country", value); }
int CServerSettings::GetReparsingByTitle() const { return ReadInt("Reparsing by title", 1); }
void CServerSettings::SetReparsingByTitle(int value) const { WriteInt("Reparsing by title", value); }
int CServerSettings::GetReparsingByCompany() const { return ReadInt("Reparsing by company", 1); }
void CServerSettings::SetReparsingByCompany(int value) const { WriteInt("Reparsing by company", value); }
int CServerSettings::GetReparsingBySubject() const { return ReadInt("Reparsing by subject", 1); }
void CServerSettings::SetReparsingBySubject(int value) const { WriteInt("Reparsing by subject", value); }
int CServerSettings::GetReparsingByEducation() const { return ReadInt("Reparsing by education", 1); }
void CServerSettings::SetReparsingByEducation(int value) const { WriteInt("Reparsing by education", value); }
int CServerSettings::GetReparsingByNames() const { return ReadInt("Reparsing by names", 1); }
void CServerSettings::SetReparsingByNames(int value) const { WriteInt("Reparsing by names", value); }
int CServerSettings::GetReparsingByStates() const { return ReadInt("Reparsing by states", 1); }
void CServerSettings::SetReparsingByStates(int value) const { WriteInt("Reparsing by states", value); }

int CServerSettings::GetDeleteProjectEmails() const { return ReadInt("Delete Project Emails", 1); }
void CServerSettings::SetDeleteProjectEmails(int value) const { WriteInt("Delete Project Emails", value); }
int CServerSettings::GetDeleteNonProjectEmails() const { return ReadInt("Delete Non-Project Emails", 1); }
void CServerSettings::SetDeleteNonProjectEmails(int value) const { WriteInt("Delete Non-Project Emails", value); }
int CServerSettings::GetDeleteCorruptedEmails() const { return ReadInt("Delete Corrupted Emails", 1); }
void CServerSettings::SetDeleteCorruptedEmails(int value) const { WriteInt("Delete Corrupted Emails", value); }
int CServerSettings::GetWriteNonProjectEmailsToInbox() const { return ReadInt("Write Non-Project Emails to Inbox", 1); }
void CServerSettings::SetWriteNonProjectEmailsToInbox(int value) const {
  WriteInt("Write Non-Project Emails to Inbox", value);
}
// Kept apart from GetServerTimeout, which returns the stored number unclamped: the engine compares
// the two results and writes an activity line when they differ.
int CServerSettings::ServerTimeoutInRange(int minutes) {
  return std::clamp(minutes, kMinServerTimeout, kMaxServerTimeout);
}

// In minutes; the engine multiplies by 60000, so the default of 30 becomes a poll period of
// 1800000 ms.
int CServerSettings::GetServerTimeout() const { return ReadInt("Server timeout", 30); }
void CServerSettings::SetServerTimeout(int value) const { WriteInt("Server timeout", value); }

std::string CServerSettings::GetSmtpServer() const { return ReadText("SMTP server"); }
void CServerSettings::SetSmtpServer(std::string_view value) const { WriteText("SMTP server", value); }
int CServerSettings::GetSmtpPort() const { return ReadInt("SMTP port", 25); }
// Port 0 is stored as 25, the same number GetSmtpPort gives when nothing is stored.
void CServerSettings::SetSmtpPort(int value) const { WriteInt("SMTP port", value == 0 ? 25 : value); }
int CServerSettings::GetAuthMethod() const {
  int method = ReadInt("Authentification Method", 0);
  // The check is made on reading, since the setter stores what it is given: 5 is returned as it
  // is, 6 becomes 0.
  return method > 5 ? 0 : method;
}
void CServerSettings::SetAuthMethod(int value) const { WriteInt("Authentification Method", value); }
int CServerSettings::GetUseSsl() const { return ReadInt("Use SSL", 0); }
void CServerSettings::SetUseSsl(int value) const { WriteInt("Use SSL", value); }
std::string CServerSettings::GetSmtpLogin() const { return ReadText("SMTP login"); }
void CServerSettings::SetSmtpLogin(std::string_view value) const { WriteText("SMTP login", value); }
// Folds "could not be unscrambled" into an empty password. A caller that must tell the two apart
// has to use ReadSmtpPassword.
std::string CServerSettings::GetSmtpPassword() const { return ReadSmtpPassword().value_or(std::string()); }
// Holds no value when UnscramblePassword gives none for the stored text; the cut is then skipped,
// as there is nothing to dereference.
std::optional<std::string> CServerSettings::ReadSmtpPassword() const {
  std::optional<std::string> password = UnscramblePassword(ReadText("SMTP password"));
  if (password) *password = CutPassword(*password);
  return password;
}
void CServerSettings::SetSmtpPassword(std::string_view value) const {
  // The cut comes before the scrambling, so the limit applies to the password itself and not to
  // its stored form. An empty password is stored as an empty text, without passing through
  // ScramblePassword.
  WriteText("SMTP password", value.empty() ? std::string() : ScramblePassword(CutPassword(value)));
}
std::string CServerSettings::GetSmtpFrom() const { return ReadText("SMTP from"); }
void CServerSettings::SetSmtpFrom(std::string_view value) const { WriteText("SMTP from", value); }
std::string CServerSettings::GetSmtpAddress() const { return ReadText("SMTP address"); }
void CServerSettings::SetSmtpAddress(std::string_view value) const { WriteText("SMTP address", value); }
int CServerSettings::GetSmtpTimeout() const { return ReadInt("SMTP timeout", 30); }

// Reads the same value with the same default as GetAutoReplyEnabled, so a change to one must be
// made to the other or they will disagree.
int CServerSettings::IsAutoReplyOn() const { return ReadInt("AutoReplyEnabled", kAutoReplyEnabledDefault); }
int CServerSettings::GetAutoReplyEnabled() const { return ReadInt("AutoReplyEnabled", kAutoReplyEnabledDefault); }
void CServerSettings::SetAutoReplyEnabled(int value) const { WriteInt("AutoReplyEnabled", value); }
std::string CServerSettings::GetAutoReplySubject() const { return ReadText("AutoReply Subject"); }
void CServerSettings::SetAutoReplySubject(std::string_view value) const { WriteText("AutoReply Subject", value); }

int CServerSettings::GetSpamFilterEmailsEnabled() const { return ReadInt("Spam Filter Emails Enabled", 1); }
void CServerSettings::SetSpamFilterEmailsEnabled(int value) const { WriteInt("Spam Filter Emails Enabled", value); }
int CServerSettings::GetSpamFilterKeywordsEnabled() const { return ReadInt("Spam Filter Keywords Enabled", 1); }
void CServerSettings::SetSpamFilterKeywordsEnabled(int value) const { WriteInt("Spam Filter Keywords Enabled", value); }
int CServerSettings::GetDeleteSpamEmails() const { return ReadInt("Delete Spam Emails", 1); }
void CServerSettings::SetDeleteSpamEmails(int value) const { WriteInt("Delete Spam Emails", value); }
// "Delete Spam" is a separate value from "Delete Spam Emails" above; setting one has no effect on
// the other.
int CServerSettings::GetDeleteSpam() const { return ReadInt("Delete Spam", 1); }
int CServerSettings::GetInboxFilterEnabled() const { return ReadInt("Inbox Filter Enabled", 1); }
int CServerSettings::GetInboxFilterAttachesEnabled() const { return ReadInt("Inbox Filter Attaches Enabled", 1); }
int CServerSettings::GetInboxSenderLimit() const { return ReadInt("Inbox Sender Limit", kInboxSenderLimitDefault); }

// The database settings below go through CRegistrySettings and not through the helpers above, and
// this passes on that class's own error text.
std::string CServerSettings::GetRegistryError() const { return CRegistrySettings::FileError(); }

std::string CServerSettings::GetDbServer() const {
  return CRegistrySettings(settings::kKeyDatabase).GetString(settings::kSqlServer);
}
void CServerSettings::SetDbServer(std::string_view value) const {
  // The copy supplies the terminating zero that a string_view doesn't promise; the temporary lives
  // until the end of the full expression, so the pointer stays valid during the call.
  CRegistrySettings(settings::kKeyDatabase).SetString(std::string(value).c_str(), settings::kSqlServer);
}
std::string CServerSettings::GetDbName() const {
  return CRegistrySettings(settings::kKeyDatabase).GetString(settings::kDatabase);
}
void CServerSettings::SetDbName(std::string_view value) const {
  CRegistrySettings(settings::kKeyDatabase).SetString(std::string(value).c_str(), settings::kDatabase);
}
std::string CServerSettings::GetDbLogin() const {
  return CRegistrySettings(settings::kKeyDatabase).GetString(settings::kLoginSql);
}
void CServerSettings::SetDbLogin(std::string_view value) const {
  CRegistrySettings(settings::kKeyDatabase).SetString(std::string(value).c_str(), settings::kLoginSql);
}
std::string CServerSettings::GetDbPassword() const {
  return CRegistrySettings(settings::kKeyDatabase).GetSqlPwd().str();
}
void CServerSettings::SetDbPassword(std::string_view value) const {
  CRegistrySettings(settings::kKeyDatabase).SetSqlPwd(Bstr(CutPassword(value)));
}
int CServerSettings::GetDbAuthentication() const {
  return static_cast<int>(CRegistrySettings(settings::kKeyDatabase).GetDword(settings::kAuthentication));
}
void CServerSettings::SetDbAuthentication(int value) const {
  CRegistrySettings(settings::kKeyDatabase).SetDword(static_cast<DWORD>(value), settings::kAuthentication);
}
int CServerSettings::GetDbCommandTimeout() const {
  return static_cast<int>(CRegistrySettings(settings::kKeyDatabase).GetCommandTimeout());
}
void CServerSettings::SetDbCommandTimeout(int seconds) const {
  CRegistrySettings(settings::kKeyDatabase).SetCommandTimeout(static_cast<DWORD>(seconds));
}

std::string CServerSettings::GetAutoReplyText() const { return ReadTextFile(programFolder_, kReplyFile); }

// Returns 0 on success and 1 on failure, unlike the registry setters, which report nothing.
int CServerSettings::SetAutoReplyText(std::string_view text) const {
  return WriteTextFile(programFolder_, kReplyFile, text);
}

// A file that is missing or can't be read gives an empty string, the same as an empty file. Binary
// mode keeps line ends as they are stored.
std::string CServerSettings::ReadTextFile(std::string_view folder, std::string_view name) {
  std::ifstream file(PathIn(folder, name), std::ios::binary);
  if (!file) return std::string();
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    // A read error (a folder in the file's place) throws from the stream buffer.
    return std::string();
  }
  if (file.bad()) return std::string();
  // The text ends at the first zero byte, wherever it stands: the five bytes "ab", zero, "cd" give
  // "ab".
  std::size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return text;
}

// Replaces the file as a whole: the text goes to a temporary file that is then renamed over the
// old one. Returns 0 on success; on failure returns 1 and leaves the old file in place. An empty
// text skips the write loop and still produces an empty file.
int CServerSettings::WriteTextFile(std::string_view folder, std::string_view name, std::string_view text) {
  const std::string path = PathIn(folder, name);
  // The temporary file sits in the target's own folder because rename can't cross file systems.
  // mkstemp overwrites the X's in this string, so afterwards it holds the real name needed for
  // rename and unlink.
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return 1;
  std::size_t written = 0;
  while (written < text.size()) {
    // write may take fewer bytes than offered, so the loop goes on from where the last call ended.
    // Zero or an error ends it, and the short count then marks the file as incomplete.
    ssize_t count = ::write(fd, text.data() + written, text.size() - written);
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  // fsync comes before the rename so that the new name can't point at data that has not been
  // flushed yet.
  bool complete = written == text.size() && ::fsync(fd) == 0;
  // close stands first in the condition so that it runs even after a failed write; the other way
  // round, short-circuiting would leak the descriptor.
  complete = ::close(fd) == 0 && complete;
  // The old file stays whole until the new one is complete.
  if (!complete || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return 1;
  }
  return 0;
}

// The list is emptied first, so a missing file leaves it empty rather than with its former
// entries. File order and duplicates are kept. Trimming works on each piece, so blanks at a cut
// inside a long line are lost too.
void CServerSettings::LoadListFile(const std::string& path, std::vector<std::string>& list) {
  list.clear();
  for (const std::string& line : ReadListLines(path)) {
    std::string entry = UpperTrimmed(line);
    if (!entry.empty()) list.push_back(std::move(entry));
  }
}

// Returns the text with its case and blanks untouched, except that empty lines are left out and
// long ones split, so an index here need not match a line of the file. A last line without a line
// end is still read.
std::vector<std::string> CServerSettings::ReadListLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream file(path, std::ios::binary);
  if (!file) return lines;
  std::string line;
  while (std::getline(file, line)) AppendPieces(line, lines);
  return lines;
}
