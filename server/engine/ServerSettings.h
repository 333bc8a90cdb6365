#pragma once
// CServerSettings: the server's configuration. Its options live in the
// registry under HKCU "Software\Zelt Software\KVServer\General Settings", the
// database connection under the client's "Database" key, and three text files
// in the program folder: "Responce.dat" (the automatic reply), "BadWords.dat"
// and "BlackEMails.dat" (the filter lists). Every getter reads at the moment
// it is called (nothing is cached) and returns the default when the value is
// missing or cannot be read; nothing is reported.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CServerSettings {
 public:
  // The three files of the program folder.
  static constexpr const char* kReplyFile = "Responce.dat";
  static constexpr const char* kKeywordFile = "BadWords.dat";
  static constexpr const char* kSenderFile = "BlackEMails.dat";

  // The minutes between e-mail sessions the settings page accepts.
  static constexpr int kMinServerTimeout = 1;
  static constexpr int kMaxServerTimeout = 10080;

  explicit CServerSettings(std::string programFolder);

  // A stored "Server timeout" brought into the page's range: less than 1
  // (the timer would spin) is 1, more than a week is a week.
  static int ServerTimeoutInRange(int minutes);

  int GetAutoScroll() const;
  void SetAutoScroll(int value) const;
  int GetLogEnabled() const;
  void SetLogEnabled(int value) const;
  int GetKeepLogFiles() const;
  void SetKeepLogFiles(int value) const;  // 0 stores 7
  int GetErrorReportingEnabled() const;
  void SetErrorReportingEnabled(int value) const;
  std::string GetSendErrorReportTo() const;
  void SetSendErrorReportTo(std::string_view value) const;
  std::string GetEmailErrorReportSubject() const;
  void SetEmailErrorReportSubject(std::string_view value) const;
  int GetUseMSWord() const;
  void SetUseMSWord(int value) const;

  int GetReparsingEnabled() const;
  void SetReparsingEnabled(int value) const;
  int GetReparsingBySkills() const;
  void SetReparsingBySkills(int value) const;
  int GetReparsingByCountry() const;
  void SetReparsingByCountry(int value) const;
  int GetReparsingByTitle() const;
  void SetReparsingByTitle(int value) const;
  int GetReparsingByCompany() const;
  void SetReparsingByCompany(int value) const;
  int GetReparsingBySubject() const;
  void SetReparsingBySubject(int value) const;
  int GetReparsingByEducation() const;
  void SetReparsingByEducation(int value) const;
  int GetReparsingByNames() const;
  void SetReparsingByNames(int value) const;
  int GetReparsingByStates() const;
  void SetReparsingByStates(int value) const;

  int GetDeleteProjectEmails() const;
  void SetDeleteProjectEmails(int value) const;
  int GetDeleteNonProjectEmails() const;
  void SetDeleteNonProjectEmails(int value) const;
  int GetDeleteCorruptedEmails() const;
  void SetDeleteCorruptedEmails(int value) const;
  int GetWriteNonProjectEmailsToInbox() const;
  void SetWriteNonProjectEmailsToInbox(int value) const;
  int GetServerTimeout() const;  // minutes between e-mail sessions, as stored
  void SetServerTimeout(int value) const;

  std::string GetSmtpServer() const;
  void SetSmtpServer(std::string_view value) const;
  int GetSmtpPort() const;
  void SetSmtpPort(int value) const;  // 0 stores 25
  int GetAuthMethod() const;          // above 5 reads as 0 ("Auto")
  void SetAuthMethod(int value) const;
  int GetUseSsl() const;
  void SetUseSsl(int value) const;
  std::string GetSmtpLogin() const;
  void SetSmtpLogin(std::string_view value) const;
  std::string GetSmtpPassword() const;  // stored scrambled; "" when the stored text is not scrambled
  // The same, nullopt when the stored text is not a scrambled password.
  std::optional<std::string> ReadSmtpPassword() const;
  void SetSmtpPassword(std::string_view value) const;
  std::string GetSmtpFrom() const;
  void SetSmtpFrom(std::string_view value) const;
  std::string GetSmtpAddress() const;
  void SetSmtpAddress(std::string_view value) const;
  int GetSmtpTimeout() const;

  // "AutoReplyEnabled" while it was never stored: replies are sent. The
  // session and the Auto Reply page read the same default, so the page shows
  // what the session does.
  static constexpr int kAutoReplyEnabledDefault = 1;

  // "AutoReplyEnabled" as the session reads it and as the Auto Reply page
  // reads it; both give kAutoReplyEnabledDefault while it is absent.
  int IsAutoReplyOn() const;
  int GetAutoReplyEnabled() const;
  void SetAutoReplyEnabled(int value) const;
  std::string GetAutoReplySubject() const;
  void SetAutoReplySubject(std::string_view value) const;

  int GetSpamFilterEmailsEnabled() const;
  void SetSpamFilterEmailsEnabled(int value) const;
  int GetSpamFilterKeywordsEnabled() const;
  void SetSpamFilterKeywordsEnabled(int value) const;
  int GetDeleteSpamEmails() const;
  void SetDeleteSpamEmails(int value) const;
  int GetDeleteSpam() const;
  int GetInboxFilterEnabled() const;
  int GetInboxFilterAttachesEnabled() const;
  // "Inbox Sender Limit": the MiB of mail one sender may put into the Inbox
  // in 24 hours (and one message more); 0 or less: no bound.
  static constexpr int kInboxSenderLimitDefault = 25;
  int GetInboxSenderLimit() const;

  // Why the registry file cannot be read: its path and what is wrong with it
  // (nested too deep, too large, unreadable, damaged); "" when it can. While
  // it cannot, every getter gives its default.
  std::string GetRegistryError() const;

  // The connection values under the client's "Database" key.
  std::string GetDbServer() const;
  void SetDbServer(std::string_view value) const;
  std::string GetDbName() const;
  void SetDbName(std::string_view value) const;
  std::string GetDbLogin() const;
  void SetDbLogin(std::string_view value) const;
  std::string GetDbPassword() const;  // stored scrambled
  void SetDbPassword(std::string_view value) const;
  int GetDbAuthentication() const;
  void SetDbAuthentication(int value) const;
  // Seconds a statement may run ("CommandTimeout"; 1 to 3600, else 30).
  int GetDbCommandTimeout() const;
  void SetDbCommandTimeout(int seconds) const;

  // The program folder, without a trailing "/".
  const std::string& GetProgramFolder() const { return programFolder_; }
  // The whole of "Responce.dat", "" when it cannot be read.
  std::string GetAutoReplyText() const;
  // Replaces "Responce.dat"; 0 when every byte was written, 1 otherwise.
  int SetAutoReplyText(std::string_view text) const;

  // The whole file folder/name up to its first NUL byte; "" on any failure.
  static std::string ReadTextFile(std::string_view folder, std::string_view name);
  // Replaces folder/name with the text (a new file put in place whole);
  // 0 when every byte was written, 1 otherwise.
  static int WriteTextFile(std::string_view folder, std::string_view name, std::string_view text);
  // Empties the list and fills it from the file: one entry per line (a line
  // longer than 999 bytes counts as several), upper-cased, trimmed, empty
  // entries skipped, duplicates kept. A file that cannot be read gives an
  // empty list.
  static void LoadListFile(const std::string& path, std::vector<std::string>& list);
  // The lines of a list file as they stand: trailing CR and LF removed, a
  // line longer than 999 bytes cut into pieces (never inside a UTF-8
  // character), empty lines skipped. A file that cannot be read gives none.
  static std::vector<std::string> ReadListLines(const std::string& path);

 private:
  static int ReadInt(const char* name, int defaultValue);
  static void WriteInt(const char* name, int value);
  static std::string ReadText(const char* name);
  static void WriteText(const char* name, std::string_view value);

  std::string programFolder_;
};
