/*
 * Builds the surroundings a benchmark needs before its first timed call. A constructor makes a
 * private folder and points KV_REGISTRY and KV_HOME into it, picks a throwaway or kept database,
 * then registers the libraries, stores the connection settings and logs an administrator on
 * through them. Each step relies on the ones before. SQL goes through Run on one connection, and
 * failures there end the process, so no figures come from a half-made world.
 */
#include "BenchWorld.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "BenchSize.h"
#include "com/Com.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "enginedb/NLEngineDb.h"

namespace {

// The registry and the programs' data folder of the benchmark's own.
kvsys::PrivateFolder PrivateFolder() {
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::Create("kvbench");
  if (!folder) {
    std::perror("cannot make the benchmark's folder");
    std::abort();
  }
  // Set before any library is loaded: folder_ is the first member initialised, and registration
  // runs in the constructor's body.
  setenv("KV_REGISTRY", folder->Join("registry.reg").c_str(), 1);
  const std::string home = folder->Join("home");
  std::error_code made;
  std::filesystem::create_directory(home, made);
  setenv("KV_HOME", home.c_str(), 1);
  return std::move(*folder);
}

void RegisterLibrary(const char* path) {
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  // Looked up through this library's own handle, since each one exports the same name. The handle
  // is not closed, so the library stays loaded.
  auto registerServer = library ? reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
  if (!registerServer || FAILED(registerServer())) {
    std::fprintf(stderr, "cannot register %s\n", path);
    std::abort();
  }
}

}  // namespace

BenchWorld::BenchWorld(std::initializer_list<const char*> libraries)
    : folder_(PrivateFolder()), throwaway_(std::in_place) {
  name_ = throwaway_->name();
  Register(libraries);
}

BenchWorld::BenchWorld(std::initializer_list<const char*> libraries, const std::string& keptName)
    : folder_(PrivateFolder()) {
  // Exactly one of throwaway_ and kept_ is set, and Connection() relies on that.
  if (bench_size::Small()) {
    throwaway_.emplace();
    name_ = throwaway_->name();
  } else {
    name_ = keptName;
    // A database found here keeps its schema and rows from earlier runs; the template is copied
    // only the first time.
    if (!cluster_.DatabaseExists(name_)) cluster_.CreateDatabase(name_, cluster_.templateName());
    kept_ = cluster_.Connect(name_);
  }
  Register(libraries);
}

// Needs name_ to be set already, because it is written to the settings that the logon then
// connects with.
void BenchWorld::Register(std::initializer_list<const char*> libraries) {
  for (const char* library : libraries) RegisterLibrary(library);
  CRegistrySettings store(settings::kKeyDatabase);
  store.SetString((cluster_.host() + "," + cluster_.port()).c_str(), settings::kSqlServer);
  store.SetString(name_.c_str(), settings::kDatabase);
  store.SetDword(1, settings::kAuthentication);
  LogOnAdministrator();
}

// The libraries' connections act for an administrator of the benchmark's
// own, logged on as the client logs on (made when missing).
void BenchWorld::LogOnAdministrator() {
  ComPtr<IBase> base;
  if (FAILED(CreateInstance(CLSID_BaseObj, &base))) return;  // the engine is not among the libraries
  // On a kept database the login is there from the second run on, and the conflict clause leaves
  // it as it is.
  Sql("INSERT INTO app_user (login, password_hash, first_name, access_level) "
      "VALUES ('bench', kv_password_hash('bench'), 'Bench', 0) ON CONFLICT (login) DO NOTHING");
  // The logon's steps, one statement each, as its procedure runs them.
  const std::string attempt = Scalar("SELECT msp_LogonAttempt('bench')");
  Scalar("SELECT msp_CheckAttempt('" + attempt + "', 'bench')");
  const std::string token = Scalar("SELECT \"SessionToken\" FROM msp_LogonAnswer('" + attempt + "')");
  auto session = QueryTo<IBaseSession>(base.Get());
  if (!session || FAILED(session->put_LogonToken(Bstr(token)))) {
    std::fprintf(stderr, "cannot log the benchmark's administrator on\n");
    std::abort();
  }
}

PGconn* BenchWorld::Connection() { return throwaway_ ? throwaway_->Connection() : kept_.get(); }

// Runs before the members are destroyed, so the variables are gone by the time the folder they
// name is removed.
BenchWorld::~BenchWorld() {
  unsetenv("KV_REGISTRY");
  unsetenv("KV_HOME");
}

PgResultPtr BenchWorld::Run(const std::string& statement) {
  PgResultPtr result(PQexec(Connection(), statement.c_str()));
  ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "%s\n", PQresultErrorMessage(result.get()));
    std::abort();
  }
  return result;
}

void BenchWorld::Sql(const std::string& statement) { Run(statement); }

// A NULL comes back as an empty string, as PQgetvalue gives it.
std::vector<std::string> BenchWorld::Column(const std::string& query) {
  PgResultPtr result = Run(query);
  std::vector<std::string> values;
  for (int row = 0; row < PQntuples(result.get()); ++row) values.emplace_back(PQgetvalue(result.get(), row, 0));
  return values;
}

// Only a result without rows aborts; a NULL in the first row gives an empty string.
std::string BenchWorld::Scalar(const std::string& query) {
  std::vector<std::string> values = Column(query);
  if (values.empty()) {
    std::fprintf(stderr, "no row from: %s\n", query.c_str());
    std::abort();
  }
  return values.front();
}

// Unlike LogOnAdministrator, this aborts when the engine is not registered.
void BenchWorld::ActAsServer() {
  ComPtr<IBase> base;
  ComPtr<IBaseSession> session;
  if (FAILED(CreateInstance(CLSID_BaseObj, &base)) || !(session = QueryTo<IBaseSession>(base.Get())) ||
      FAILED(session->put_Program(IBaseSession::kServerProgram))) {
    std::fprintf(stderr, "cannot act as the server\n");
    std::abort();
  }
}
