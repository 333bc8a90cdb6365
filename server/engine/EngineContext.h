#pragma once
// CEngineContext: what the engine's threads share: the working folders, the
// settings store, the filter lists, the automatic-reply text, the engine's
// state machine and counters, and from engine start to engine stop the parser
// and the remembered last-modification dates. Every thread reports
// through Report: lines, fatal failures, progress and requests.

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "com/Com.h"
#include "parsing/KVParsing.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/EngineState.h"
#include "server/engine/FilterList.h"
#include "server/engine/ServerSettings.h"
#include "server/engine/UnreadMessages.h"

struct EngineFolders {
  std::string program;      // the program folder, no trailing "/"
  std::string attachments;  // program + "/Attachments"
  std::string logs;         // program + "/Logs"
  std::string badResumes;   // program + "/Bad Resumes/"
  std::string queue;        // program + "/Queue/"
  std::string failedQueue;  // program + "/Queue Failed/": mail the SMTP server refused for good
  std::string corrupted;    // program + "/Corrupted Emails/": messages that could not be read, kept

  static EngineFolders Under(const std::string& programFolder);
};

// The engine's counters, shared by its threads.
struct EngineCounters {
  std::atomic<int> sessionNumber{1};
  // The queue sender has said, since the engine's last start, that mail waits
  // for the SMTP settings.
  std::atomic<bool> smtpNoticeGiven{false};
};

// Table ids of the last-modification dates the engine watches.
namespace table_id {
inline constexpr unsigned kProjectsAny = 0;
inline constexpr unsigned kSkills = 1;
inline constexpr unsigned kCountries = 2;
inline constexpr unsigned kTitles = 3;
inline constexpr unsigned kCompanies = 4;
inline constexpr unsigned kEducationSubjects = 5;
inline constexpr unsigned kEducationLevels = 6;
inline constexpr unsigned kStates = 8;
inline constexpr unsigned kProjects = 12;
inline constexpr unsigned kFirstNames = 13;
inline constexpr unsigned kReparseReference = 14;
// Two dates of a table differ when the later one is more than this many days later.
inline constexpr double kDateMargin = 0.0002;
}  // namespace table_id

class CEngineContext {
 public:
  using Reporter = std::function<void(const engine::WorkerReport& report)>;

  CEngineContext(EngineFolders folders, Reporter reporter);

  void Report(const engine::WorkerReport& report) const;
  void Message(const std::string& text) const { Report(engine::Line{engine::kLineDefault, text}); }
  void Notice(const std::string& text) const { Report(engine::Line{engine::kLineBlue, text}); }
  void Error(const std::string& text) const { Report(engine::Line{engine::kLineRed, text}); }
  void Fatal(const std::string& text) const { Report(engine::Fatal{text}); }
  void Progress(engine::Bar bar, engine::BarStep step, int range = 0) const {
    Report(engine::Progress{bar, step, range});
  }
  void Ask(engine::Request request) const { Report(request); }

  const EngineFolders& Folders() const { return folders_; }
  const CServerSettings& Settings() const { return settings_; }
  CEngineState& State() { return state_; }
  EngineCounters& Counters() { return counters_; }

  CFilterList& Keywords() { return keywords_; }
  CFilterList& Senders() { return senders_; }
  CFilterList& SpamKeywords() { return spamKeywords_; }
  // The messages left unread in the mailboxes.
  CUnreadMessages& UnreadMessages() { return unreadMessages_; }

  std::string ReplyText() const;
  void SetReplyText(std::string text);
  std::string LastError() const;
  void SetLastError(std::string text);

  // The time the conversions of one message's documents may take in all;
  // its documents after that are not looked at. Tests shorten it.
  std::chrono::milliseconds ConversionBudget() const { return conversionBudget_.load(); }
  void SetConversionBudget(std::chrono::milliseconds budget) { conversionBudget_.store(budget); }
  // The time a session reads one mailbox for; the messages after it wait in
  // the mailbox for the next session. Tests shorten it.
  std::chrono::milliseconds MailboxTime() const { return mailboxTime_.load(); }
  void SetMailboxTime(std::chrono::milliseconds time) { mailboxTime_.store(time); }

  // The engine run's data. Writers (engine start and stop) hold the lock
  // exclusively, a session holds it shared for its whole run.
  std::shared_mutex& TablesLock() { return tablesLock_; }
  ComPtr<IParsings>& Parser() { return parser_; }
  DATE& LastModi(unsigned tableId) { return lastModi_.at(tableId); }

 private:
  const EngineFolders folders_;
  const CServerSettings settings_;
  const Reporter reporter_;
  CEngineState state_;
  EngineCounters counters_;
  CFilterList keywords_;
  CFilterList senders_;
  CFilterList spamKeywords_;  // nothing fills it: the keyword spam filter finds nothing
  CUnreadMessages unreadMessages_;

  mutable std::mutex textsMutex_;
  std::string replyText_;
  std::string lastError_;

  // A resume converts in well under a second; a document made to run into a
  // converter's time limit (30 s) takes that limit, or two of them when a
  // second converter is tried. One such limit for all of a message's
  // documents, each conversion given what is left of it, bounds a message,
  // where ten such documents held the mailbox for ten minutes.
  std::atomic<std::chrono::milliseconds> conversionBudget_{std::chrono::seconds(30)};
  // A message is handled in seconds, in 30 s at most however its documents
  // were made; hundreds of letters made to take that held the session, and
  // the job orders read after this one, for hours (and a POP3 session broken
  // after hours sends none of its deletions). As a mail fetcher limits one
  // poll of a server, a mailbox is read for ten minutes a session; its
  // deletions are sent then, and the other job orders are read.
  std::atomic<std::chrono::milliseconds> mailboxTime_{std::chrono::minutes(10)};

  std::shared_mutex tablesLock_;
  ComPtr<IParsings> parser_;
  std::array<DATE, 15> lastModi_{};
};
