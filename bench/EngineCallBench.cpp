// A small stored procedure called 10,000 times: on a new BaseObj per call, as
// the data objects make them, against one BaseObj kept open. The pool keeps
// the first within reach of the second.

#include <memory>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "RatioReporter.h"
#include "enginedb/NLEngineDb.h"

namespace {

std::unique_ptr<BenchWorld> g_world;

void CallProcedure(IBase& base) {
  ComPtr<IDbases> in;
  ComPtr<IDbases> out;
  CreateInstance(CLSID_DbasesObj, &in);
  CreateInstance(CLSID_DbasesObj, &out);
  in->AddLongValue(41, Bstr("value"), 1);
  in->AddLongValue(0, Bstr("idret"), 2);
  if (FAILED(base.ExecStoredProcRecordsetNull(Bstr("msp_SBenchEcho"), in.Get(), out.Get(), nullptr))) std::abort();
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

BENCHMARK(OneOpenBase)->Iterations(bench_size::Pick(10000, 10))->Unit(benchmark::kMicrosecond);
BENCHMARK(NewBasePerCall)->Iterations(bench_size::Pick(10000, 10))->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  g_world = std::make_unique<BenchWorld>(std::initializer_list<const char*>{NLENGINEDB_PATH});
  g_world->Sql(
      "CREATE FUNCTION msp_SBenchEcho(value int, OUT idret int) LANGUAGE plpgsql AS "
      "$$ BEGIN idret := value + 1; END $$");
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("OneOpenBase/iterations:10000");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_world.reset();
  return 0;
}
