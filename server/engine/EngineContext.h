#pragma once
// CEngineContext: what the engine's threads share: the working folders, the
// settings store, the filter lists, the automatic-reply text, the flags of
// the engine, and from engine start to engine stop the parser, the project
// table and the remembered last-modification dates. Every thread reports
// through Report (code, text).

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "com/Com.h"
#include "parsing/KVParsing.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/FilterList.h"
#include "server/engine/ProjectTable.h"
#include "server/engine/ServerSettings.h"

struct EngineFolders {
  std::string program;      // the program folder, no trailing "/"
  std::string attachments;  // program + "/Attachments"
  std::string logs;         // program + "/Logs"
  std::string badResumes;   // program + "/Bad Resumes/"
  std::string queue;        // program + "/Queue/"
  std::string failedQueue;  // program + "/Queue Failed/": mail the SMTP server refused for good

  static EngineFolders Under(const std::string& programFolder);
};

// The engine's flags. Each is set and cleared where the engine's threads say;
// the ones tested and then set use compare_exchange so two jobs of a kind
// never start together.
struct EngineFlags {
  std::atomic<int> state{engine::kStateStopped};
  std::atomic<bool> sessionRequested{false};  // a session thread is begun and has not ended
  std::atomic<bool> stopRequested{false};     // the argument of the last stop request
  std::atomic<bool> stopPending{false};       // a stop request waits for the running jobs to end
  std::atomic<int> deferredStop{0};           // a stop asked for while the start ran: 0 none, 1 FALSE, 2 TRUE
  std::atomic<bool> queueSending{false};
  std::atomic<bool> sessionActive{false};
  std::atomic<bool> reparsing{false};
  std::atomic<bool> starting{false};
  std::atomic<bool> stopping{false};
  std::atomic<bool> abort{false};  // the session and the reparse leave their loops
  std::atomic<bool> exitRequested{false};
  std::atomic<int> mailCount{0};
  std::atomic<int> reparseCount{0};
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
  using Reporter = std::function<void(int code, const std::string& text)>;

  CEngineContext(EngineFolders folders, Reporter reporter);

  void Report(int code, const std::string& text = std::string()) const;

  const EngineFolders& Folders() const { return folders_; }
  const CServerSettings& Settings() const { return settings_; }
  EngineFlags& Flags() { return flags_; }

  CFilterList& Keywords() { return keywords_; }
  CFilterList& Senders() { return senders_; }
  CFilterList& SpamKeywords() { return spamKeywords_; }

  std::string ReplyText() const;
  void SetReplyText(std::string text);
  std::string LastError() const;
  void SetLastError(std::string text);

  // The engine run's data. Writers (engine start and stop) hold the lock
  // exclusively, a session holds it shared for its whole run.
  std::shared_mutex& TablesLock() { return tablesLock_; }
  ComPtr<IParsings>& Parser() { return parser_; }
  CProjectTable& Projects() { return projects_; }
  DATE& LastModi(unsigned tableId) { return lastModi_.at(tableId); }

 private:
  const EngineFolders folders_;
  const CServerSettings settings_;
  const Reporter reporter_;
  EngineFlags flags_;
  CFilterList keywords_;
  CFilterList senders_;
  CFilterList spamKeywords_;  // nothing fills it: the keyword spam filter finds nothing

  mutable std::mutex textsMutex_;
  std::string replyText_;
  std::string lastError_;

  std::shared_mutex tablesLock_;
  ComPtr<IParsings> parser_;
  CProjectTable projects_;
  std::array<DATE, 15> lastModi_{};
};
