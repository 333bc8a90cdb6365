#pragma once
// The system's private database instance: a PostgreSQL cluster of its own in
// one folder, reachable only on a Unix socket in that folder (no TCP), where
// the OS user who made it logs on (peer authentication) as a superuser of the
// same name, or as the programs' roles kv_client (Manager) and kv_server
// (KVServer). Whoever shares that OS account is trusted like the instance's
// owner.
//
// The folder is $KV_DATABASE_DIR, else $KV_HOME/database; run as root, where
// initdb and pg_ctl refuse to run, the default is /var/lib/hirobe/database and
// the cluster belongs to the `postgres` OS user, root getting a superuser
// role of its own. The PostgreSQL tools come from $KV_PG_BIN, else the newest
// /usr/lib/postgresql/<version>/bin, else the PATH.

#include <string>
#include <vector>

class CPrivateInstance {
 public:
  CPrivateInstance();
  explicit CPrivateInstance(std::string folder);

  static std::string DefaultFolder();
  // The folder of the PostgreSQL tools, ending in "/", or "" to look them up on PATH.
  static std::string ToolFolder();

  const std::string& Folder() const { return folder_; }
  std::string DataFolder() const;
  std::string LogFile() const;

  // The commands that start and stop the server (the second waits for it).
  std::vector<std::string> StartCommand() const;
  std::vector<std::string> StopCommand() const;

  bool Exists() const;
  // The file of the data folder, read at the end of postgresql.conf, that
  // each start writes again: what every server process loads, and the
  // memory the server keeps pages in. A running server takes it at its next
  // start.
  static constexpr const char* kTuningFile = "hirobe.conf";
  enum class State { Running, Stopped, Unknown };
  // Unknown, with the reason in *why, when the tools cannot tell.
  State ServerState(std::string* why) const;

  // Makes the cluster when it does not exist yet and starts it when it is not
  // running; false with the reason in *why when a step fails.
  bool Start(std::string* why) const;
  // Stops the server when it runs.
  bool Stop(std::string* why) const;

 private:
  bool Create(std::string* why) const;
  bool PrepareFolder(std::string* why) const;
  bool WriteServerSettings(std::string* why) const;
  // Writes the instance's performance settings (kTuningFile) when they are
  // not this version's, and has postgresql.conf read them.
  bool WriteTuning(std::string* why) const;
  std::string TuningText() const;
  // Writes the authentication rules (pg_hba.conf, pg_ident.conf) when they
  // are not those of this version; *changed tells whether they were.
  bool WriteAccessRules(bool* changed, std::string* why) const;
  bool Reload(std::string* why) const;
  // A PostgreSQL tool's command line, run as the cluster's owner.
  std::vector<std::string> Tool(const std::string& name, std::vector<std::string> arguments) const;

  std::string folder_;
  std::string toolFolder_;  // ToolFolder(), looked up once
};

// The server's shared buffers for an instance on a machine with this much
// memory, in megabytes (see the source for the figures).
int SharedBuffersMegabytes(unsigned long long physicalMemoryBytes);

// Runs a command (an argument vector, no shell) and waits for it, at most
// `seconds`; true when it ran and exited with 0, else false with the reason.
bool RunAndWait(const std::vector<std::string>& command, int seconds, std::string* why,
                const std::string& workingFolder = "/");
