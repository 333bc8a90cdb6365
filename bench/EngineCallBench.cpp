// A small stored procedure called 10,000 times: on a new BaseObj per call, as
// the data objects make them, against one BaseObj kept open. The pool keeps
// the first within reach of the second.

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "RatioReporter.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "db/testing/TestDatabase.h"
#include "enginedb/NLEngineDb.h"

namespace {

std::unique_ptr<TestDatabase> g_database;

void CallProcedure(IBase& base) {
  ComPtr<IDbases> in;
  ComPtr<IDbases> out;
  CreateInstance(CLSID_DbasesObj, &in);
  CreateInstance(CLSID_DbasesObj, &out);
  in->AddLongValue(41, Bstr("value"), 1);
  in->AddLongValue(0, Bstr("idret"), 2);
  if (FAILED(base.ExecStoredProcRecordsetNull(Bstr("msp_SBenchEcho"), in.Get(), out.Get(), nullptr)))
    std::abort();
}

void NewBasePerCall(benchmark::State& state) {
  for (auto _ : state) {
    ComPtr<IBase> base;
    CreateInstance(CLSID_BaseObj, &base);
    CallProcedure(*base.Get());
  }
}

void OneOpenBase(benchmark::State& state) {
  ComPtr<IBase> base;
  CreateInstance(CLSID_BaseObj, &base);
  for (auto _ : state) CallProcedure(*base.Get());
}

BENCHMARK(OneOpenBase)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(NewBasePerCall)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void SetUpEngine(const std::string& registryFolder) {
  setenv("KV_REGISTRY", (registryFolder + "/registry.reg").c_str(), 1);
  void* library = dlopen(NLENGINEDB_PATH, RTLD_NOW | RTLD_LOCAL);
  auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer"));
  if (!registerServer || FAILED(registerServer())) std::abort();
  g_database = std::make_unique<TestDatabase>();
  PGresult* result = PQexec(g_database->Connection(),
                            "CREATE FUNCTION msp_SBenchEcho(value int, OUT idret int) LANGUAGE plpgsql AS "
                            "$$ BEGIN idret := value + 1; END $$");
  PQclear(result);
  CRegistrySettings store(settings::kKeyDatabase);
  store.SetString((g_database->host() + "," + g_database->port()).c_str(), settings::kSqlServer);
  store.SetString(g_database->name().c_str(), settings::kDatabase);
  store.SetDword(1, settings::kAuthentication);
}

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/kvbenchXXXXXX";
  std::string folder = mkdtemp(pattern);
  SetUpEngine(folder);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("OneOpenBase/iterations:10000");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_database.reset();
  std::filesystem::remove_all(folder);
  return 0;
}
