// Conversions per second of a three-page resume (convert/tests/data/long.*)
// through ConvertObj, created by CLSID from the registered KVConvert library:
// with the text extractor (our own Word reader in the document text helper
// process for .doc, our own RTF reader for .rtf and HTML-to-text for .htm,
// Poppler in the same helper for .pdf) and in
// Word mode (one LibreOffice run per document). The baseline is the same
// resume as a .txt file, converted by a copy; a bare process start through the
// converter runner shows what one external program costs at the least. Each
// conversion's CPU time counts this process and its converters, the helper
// process included (it ends with the object, before the count).

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchSize.h"
#include "RatioReporter.h"
#include "common/PrivateFolder.h"
#include "common/ProgramRunner.h"
#include "convert/KVConvert.h"

namespace {

constexpr benchmark::TimeUnit kUnit = benchmark::kMicrosecond;
std::string g_work;

std::string Copy(const std::string& document, const std::string& name) {
  const std::string target = g_work + "/" + name;
  std::filesystem::copy_file(std::string(KV_CONVERT_TEST_DATA) + "/" + document, target,
                             std::filesystem::copy_options::overwrite_existing);
  return target;
}

// CPU seconds of this process and of its children that have ended.
double CpuSeconds() {
  double seconds = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    getrusage(who, &usage);
    for (const timeval& time : {usage.ru_utime, usage.ru_stime})
      seconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  }
  return seconds;
}

void Convert(benchmark::State& state, LONG wordMode, const std::string& input) {
  const double cpuBefore = CpuSeconds();
  ComPtr<IConvert> convert;
  if (FAILED(CreateInstance(CLSID_ConvertObj, &convert))) std::abort();
  convert->put_MSWordMode(wordMode);
  if (FAILED(convert->Init())) {
    state.SkipWithError("Init failed: LibreOffice is not installed");
    return;
  }
  for (auto _ : state) {
    if (FAILED(convert->Process(Bstr(input)))) {
      state.SkipWithError(("Process failed for " + input).c_str());
      break;
    }
  }
  convert->Close();
  convert.Reset();
  state.counters["cpu_us/doc"] = (CpuSeconds() - cpuBefore) * 1e6 / static_cast<double>(state.iterations());
  state.counters["conversions/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void ProcessStart(benchmark::State& state) {
  auto folder = kvsys::PrivateFolder::Create("kvbench-");
  for (auto _ : state) {
    if (!kvsys::RunProgram({{"true"}, folder->path(), {}}, {}).Succeeded()) std::abort();
  }
  state.counters["runs/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void AtLeastASecond(benchmark::internal::Benchmark* benchmark) { bench_size::ForAtLeast(benchmark, 1.0); }

void RegisterAll() {
  // The three-page text, made once by the extractor from the .htm.
  const std::string htm = Copy("long.htm", "text-source.htm");
  {
    ComPtr<IConvert> convert;
    if (FAILED(CreateInstance(CLSID_ConvertObj, &convert)) || FAILED(convert->Process(Bstr(htm)))) std::abort();
    std::filesystem::rename(htm + ".txt", g_work + "/long.txt");
  }
  const std::string txt = g_work + "/long.txt";
  // One unit and wall-clock time for all, so that rates and ratios compare.
  benchmark::RegisterBenchmark("Extractor/txt", Convert, 0, txt)->Apply(AtLeastASecond)->UseRealTime()->Unit(kUnit);
  benchmark::RegisterBenchmark("ProcessStart/true", ProcessStart)->Apply(AtLeastASecond)->UseRealTime()->Unit(kUnit);
  for (const char* extension : {"doc", "rtf", "htm", "pdf"}) {
    const std::string document = Copy(std::string("long.") + extension, std::string("extractor.") + extension);
    benchmark::RegisterBenchmark((std::string("Extractor/") + extension).c_str(), Convert, 0, document)
        ->Apply(AtLeastASecond)
        ->UseRealTime()
        ->Unit(kUnit);
  }
  for (const char* extension : {"doc", "rtf", "htm"}) {
    const std::string document = Copy(std::string("long.") + extension, std::string("word.") + extension);
    benchmark::RegisterBenchmark((std::string("WordMode/") + extension).c_str(), Convert, 1, document)
        ->Iterations(bench_size::Pick(10, 1))
        ->UseRealTime()
        ->Unit(kUnit);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::Create("kvconvert-bench");
  if (!folder) std::abort();
  g_work = folder->path();
  setenv("KV_REGISTRY", folder->Join("registry.reg").c_str(), 1);
  void* library = dlopen(KVCONVERT_PATH, RTLD_NOW | RTLD_LOCAL);
  auto registerServer = library ? reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
  if (!registerServer || FAILED(registerServer())) std::abort();
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Extractor/txt/min_time:1.000/real_time");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
