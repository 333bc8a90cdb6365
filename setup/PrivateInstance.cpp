#include "setup/PrivateInstance.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "common/DataFolder.h"
#include "common/ProgramRunner.h"

namespace {

namespace fs = std::filesystem;

// The OS user the cluster belongs to when root runs the setup.
constexpr const char* kServiceUser = "postgres";
// The socket's file name, "<folder>/.s.PGSQL.5432", must fit a sockaddr_un.
constexpr std::size_t kMaxSocketPath = 107;
constexpr int kInitTimeout = 300;
constexpr int kServerTimeout = 120;
// The exit code of `pg_ctl status` for a cluster whose server is not running.
constexpr int kPgCtlNotRunning = 3;

kvsys::RunResult RunTool(const std::vector<std::string>& command, int seconds, const std::string& workingFolder) {
  kvsys::ProgramLimits limits;
  limits.timeout = std::chrono::seconds(seconds);
  // The server started through pg_ctl inherits the file size and address
  // space limits; its memory is ruled by its own settings.
  limits.maxOutputBytes = kvsys::ProgramLimits::kNoLimit;
  limits.maxAddressSpaceBytes = kvsys::ProgramLimits::kNoLimit;
  return kvsys::RunProgram({command, workingFolder, {}}, limits);
}

std::string DescribeRun(const kvsys::RunResult& result, const std::vector<std::string>& command) {
  // Through runuser the tool is the fifth word.
  return result.Describe(command[0] == "runuser" && command.size() > 4 ? command[4] : command[0]);
}

bool IsRoot() { return ::geteuid() == 0; }

std::string LoginName() {
  const passwd* entry = ::getpwuid(::geteuid());
  return entry ? entry->pw_name : "";
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A value in postgresql.conf: single quotes, a quote doubled.
std::string ConfigText(const std::string& value) {
  std::string quoted = "'";
  for (char c : value) {
    if (c == '\'') quoted += '\'';
    quoted += c;
  }
  return quoted + "'";
}

// The libraries of the extensions the schema creates, and PL/pgSQL's: each
// server process would load them at its first call that needs them.
constexpr const char* kPreloadedLibraries[] = {"plpgsql", "citext", "pgcrypto", "pg_trgm", "unaccent"};

// The line of postgresql.conf that reads the tuning file.
std::string TuningInclude() { return std::string("include_if_exists = '") + CPrivateInstance::kTuningFile + "'"; }

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

unsigned long long PhysicalMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  return pages > 0 && pageSize > 0 ? static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize)
                                   : 0;
}

int VersionOf(const fs::path& folder) {
  const std::string name = folder.filename().string();
  const bool digits =
      !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? std::atoi(name.c_str()) : -1;
}

}  // namespace

// The candidate indexes a search of a million candidates reads (the
// search's order, the last names' order, the names' trigram and prefix
// indexes, the ids) take about 500 MB; of the skills' index (800 MB) a
// search reads the part of its skills. A quarter of the memory is the usual
// share of a database server alone on its machine; an eighth leaves room for
// the programs beside it. So: an eighth of the memory, at most 512 MB, and
// at least PostgreSQL's own default of 128 MB (a 1 GB machine keeps it).
int SharedBuffersMegabytes(unsigned long long physicalMemoryBytes) {
  constexpr unsigned long long kMegabyte = 1024ULL * 1024ULL;
  const unsigned long long eighth = physicalMemoryBytes / 8 / kMegabyte;
  return static_cast<int>(std::clamp<unsigned long long>(eighth, 128, 512));
}

CPrivateInstance::CPrivateInstance() : CPrivateInstance(DefaultFolder()) {}

CPrivateInstance::CPrivateInstance(std::string folder) : folder_(std::move(folder)), toolFolder_(ToolFolder()) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string CPrivateInstance::DefaultFolder() { return PrivateInstanceFolder(); }

std::string CPrivateInstance::ToolFolder() {
  if (std::string folder = Environment("KV_PG_BIN"); !folder.empty())
    return folder.back() == '/' ? folder : folder + "/";
  std::error_code error;
  fs::path newest;
  int newestVersion = -1;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
    int version = VersionOf(entry.path());
    if (version > newestVersion && fs::exists(entry.path() / "bin" / "pg_ctl", error)) {
      newestVersion = version;
      newest = entry.path() / "bin";
    }
  }
  return newest.empty() ? "" : newest.string() + "/";
}

std::string CPrivateInstance::DataFolder() const { return folder_ + "/data"; }
std::string CPrivateInstance::LogFile() const { return folder_ + "/postgres.log"; }

std::vector<std::string> CPrivateInstance::Tool(const std::string& name, std::vector<std::string> arguments) const {
  std::vector<std::string> command;
  if (IsRoot()) command = {"runuser", "-u", kServiceUser, "--"};
  command.push_back(toolFolder_ + name);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

std::vector<std::string> CPrivateInstance::StartCommand() const {
  return Tool("pg_ctl", {"start", "-D", DataFolder(), "-l", LogFile(), "-w", "-t", "60", "-s"});
}

std::vector<std::string> CPrivateInstance::StopCommand() const {
  return Tool("pg_ctl", {"stop", "-D", DataFolder(), "-m", "fast", "-w", "-t", "60", "-s"});
}

bool CPrivateInstance::Exists() const { return fs::exists(DataFolder() + "/PG_VERSION"); }

CPrivateInstance::State CPrivateInstance::ServerState(std::string* why) const {
  if (!Exists()) return State::Stopped;
  std::vector<std::string> status = Tool("pg_ctl", {"status", "-D", DataFolder()});
  kvsys::RunResult result = RunTool(status, kServerTimeout, folder_);
  if (result.outcome == kvsys::RunOutcome::Exited && result.exitCode == 0) return State::Running;
  if (result.outcome == kvsys::RunOutcome::Exited && result.exitCode == kPgCtlNotRunning) return State::Stopped;
  *why = DescribeRun(result, status);
  return State::Unknown;
}

bool CPrivateInstance::Start(std::string* why) const {
  if (!Exists() && !Create(why)) return false;
  // An instance an older version made gets this version's rules and settings.
  bool rulesChanged = false;
  if (!WriteAccessRules(&rulesChanged, why) || !WriteTuning(why)) return false;
  switch (ServerState(why)) {
    case State::Running:
      return !rulesChanged || Reload(why);
    case State::Unknown:
      return false;
    case State::Stopped:
      break;
  }
  if (RunAndWait(StartCommand(), kServerTimeout, why, folder_)) return true;
  *why += " (see " + LogFile() + ")";
  return false;
}

bool CPrivateInstance::Stop(std::string* why) const {
  switch (ServerState(why)) {
    case State::Stopped:
      return true;
    case State::Unknown:
      return false;
    case State::Running:
      break;
  }
  return RunAndWait(StopCommand(), kServerTimeout, why, folder_);
}

bool CPrivateInstance::Create(std::string* why) const {
  if (!PrepareFolder(why)) return false;
  const std::string role = LoginName();
  if (role.empty()) {
    *why = "the name of the current user cannot be read";
    return false;
  }
  std::vector<std::string> initdb =
      Tool("initdb", {"-D", DataFolder(), "-U", role, "--auth-local=peer", "--auth-host=reject", "-E", "UTF8",
                      "--locale=C.UTF-8", "--no-instructions"});
  bool rulesChanged = false;
  return RunAndWait(initdb, kInitTimeout, why, folder_) && WriteServerSettings(why) &&
         WriteAccessRules(&rulesChanged, why) && WriteTuning(why);
}

bool CPrivateInstance::Reload(std::string* why) const {
  return RunAndWait(Tool("pg_ctl", {"reload", "-D", DataFolder(), "-s"}), kServerTimeout, why, folder_);
}

// Peer authentication through a map: the OS user who runs the programs logs
// on as the role of its name (the instance's owner, for the setup programs)
// or as the programs' roles.
bool CPrivateInstance::WriteAccessRules(bool* changed, std::string* why) const {
  const std::string login = LoginName();
  const std::string hba =
      "# The system's private instance: its Unix socket only, peer authentication (see pg_ident.conf).\n"
      "local all all peer map=hirobe\n";
  const std::string ident =
      "# The OS user who runs the system logs on as itself, as Manager's role or as KVServer's.\n"
      "hirobe " +
      login + " " + login +
      "\n"
      "hirobe " +
      login +
      " kv_client\n"
      "hirobe " +
      login + " kv_server\n";
  *changed = false;
  for (const auto& [file, text] :
       {std::pair{DataFolder() + "/pg_hba.conf", hba}, std::pair{DataFolder() + "/pg_ident.conf", ident}}) {
    std::ifstream existing(file);
    std::string current((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
    if (current == text) continue;
    std::ofstream rules(file, std::ios::trunc);
    if (!(rules << text).flush()) {
      *why = "cannot write " + file;
      return false;
    }
    *changed = true;
  }
  return true;
}

// The folder exists, belongs to the cluster's owner and is private to it.
bool CPrivateInstance::PrepareFolder(std::string* why) const {
  if ((folder_ + "/.s.PGSQL.5432").size() > kMaxSocketPath) {
    *why = "the folder " + folder_ + " is too long a path for the server's socket";
    return false;
  }
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error || ::chmod(folder_.c_str(), 0700) != 0) {
    *why = "cannot make the folder " + folder_ + ": " + (error ? error.message() : "permission denied");
    return false;
  }
  if (!IsRoot()) return true;
  const passwd* owner = ::getpwnam(kServiceUser);
  if (!owner || ::chown(folder_.c_str(), owner->pw_uid, owner->pw_gid) != 0) {
    *why = std::string("cannot give the folder ") + folder_ + " to the OS user " + kServiceUser;
    return false;
  }
  return true;
}

// Only the socket in the cluster's folder: no TCP at all.
bool CPrivateInstance::WriteServerSettings(std::string* why) const {
  std::ofstream settings(DataFolder() + "/postgresql.conf", std::ios::app);
  settings << "\n# The system's private instance: reachable only on its Unix socket.\n"
           << "listen_addresses = ''\n"
           << "unix_socket_directories = " << ConfigText(folder_) << "\n";
  if (settings.flush()) return true;
  *why = "cannot write " + DataFolder() + "/postgresql.conf";
  return false;
}

// A library missing from the server's library folder would keep the server
// from starting: only those present are preloaded, none when the folder is
// not known.
std::string CPrivateInstance::TuningText() const {
  std::string libraries;
  for (const char* library : kPreloadedLibraries) {
    std::error_code error;
    if (toolFolder_.empty() || !fs::exists(toolFolder_ + "../lib/" + library + ".so", error)) continue;
    libraries += (libraries.empty() ? "" : ",") + std::string(library);
  }
  std::string text =
      "# The system's private instance, written at each start: what every server process loads at once,\n"
      "# and the memory it keeps pages in.\n";
  if (!libraries.empty()) text += "shared_preload_libraries = " + ConfigText(libraries) + "\n";
  return text + "shared_buffers = " + ConfigText(std::to_string(SharedBuffersMegabytes(PhysicalMemory())) + "MB") +
         "\n";
}

bool CPrivateInstance::WriteTuning(std::string* why) const {
  const std::string tuning = DataFolder() + "/" + kTuningFile;
  const std::string text = TuningText();
  if (ReadWhole(tuning) != text) {
    std::ofstream file(tuning, std::ios::trunc);
    if (!(file << text).flush()) {
      *why = "cannot write " + tuning;
      return false;
    }
  }
  const std::string settings = DataFolder() + "/postgresql.conf";
  if (ReadWhole(settings).find("\n" + TuningInclude() + "\n") != std::string::npos) return true;
  std::ofstream file(settings, std::ios::app);
  if ((file << "\n# The system's performance settings.\n" << TuningInclude() << "\n").flush()) return true;
  *why = "cannot write " + settings;
  return false;
}

bool RunAndWait(const std::vector<std::string>& command, int seconds, std::string* why,
                const std::string& workingFolder) {
  kvsys::RunResult result = RunTool(command, seconds, workingFolder);
  if (result.Succeeded()) return true;
  *why = DescribeRun(result, command);
  return false;
}
