// The resume parser over the full seed tables: loading the tables from the
// database, and parsing 1,000 varied resumes on one core, against a baseline
// of turning the same texts into the parser's work text.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "RatioReporter.h"
#include "parsing/AnsiText.h"
#include "parsing/KVParsing.h"

namespace {

const int kResumes = bench_size::Pick(1000, 20);

std::unique_ptr<BenchWorld> g_world;
std::vector<std::string> g_resumes;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

// Variants of the test resumes: other skills, names and employers, years
// moved back, lines repeated.
std::vector<std::string> VariedResumes() {
  std::vector<std::string> shapes;
  for (const auto& entry : std::filesystem::directory_iterator(PARSING_TEST_DATA))
    if (entry.path().extension() == ".txt") shapes.push_back(ReadFile(entry.path()));
  const char* skills[] = {"Python", "Go",     "Kubernetes", "PostgreSQL", "React", "Ruby", "Scala", "Docker",
                          "Spark",  "Hadoop", "AWS",        "Terraform",  "C#",    "PHP",  "Swift", "Kotlin"};
  const char* names[] = {"John", "Mary", "Robert", "Linda", "Peter", "Karen", "Thomas", "Sofia"};
  const char* employers[] = {"Acme", "Globex", "Initech", "Umbrella", "Stark", "Wayne", "Hooli", "Vandelay"};
  std::vector<std::string> resumes;
  for (int i = 0; i < kResumes; ++i) {
    std::string text = shapes[static_cast<std::size_t>(i) % shapes.size()];
    ReplaceAll(text, "Java", skills[i % 16]);
    ReplaceAll(text, "Excel", skills[(i + 5) % 16]);
    ReplaceAll(text, "John", names[i % 8]);
    ReplaceAll(text, "Acme", employers[i % 8]);
    for (int year = 2006; year >= 1990; --year) ReplaceAll(text, std::to_string(year), std::to_string(year - i % 5));
    if (i % 3 == 0) text += "\nADDITIONAL SKILLS\n" + text.substr(0, text.size() / 3);
    resumes.push_back(std::move(text));
  }
  return resumes;
}

ComPtr<IParsings> LoadedParser() {
  ComPtr<IParsings> parser;
  if (FAILED(CreateInstance(CLSID_ParsingsObj, &parser)) || FAILED(parser->loadTables())) std::abort();
  parser->setCurrentDate(2, 2006);
  return parser;
}

void LoadTables(benchmark::State& state) {
  ComPtr<IParsings> parser;
  if (FAILED(CreateInstance(CLSID_ParsingsObj, &parser))) std::abort();
  for (auto _ : state)
    if (FAILED(parser->loadTables())) std::abort();
}

void WorkText(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& resume : g_resumes) benchmark::DoNotOptimize(ansi::FromUtf8(resume));
  state.SetItemsProcessed(state.iterations() * kResumes);
}

void ParseResumes(benchmark::State& state) {
  ComPtr<IParsings> parser = LoadedParser();
  std::vector<Bstr> texts(g_resumes.begin(), g_resumes.end());
  for (auto _ : state)
    for (const Bstr& text : texts) {
      if (FAILED(parser->loadResume(text))) std::abort();
      SHORT count = 0;
      parser->getSkillsCount(&count);
      benchmark::DoNotOptimize(count);
    }
  state.SetItemsProcessed(state.iterations() * kResumes);
}

BENCHMARK(WorkText)->Iterations(bench_size::Pick(20, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(LoadTables)->Iterations(bench_size::Pick(5, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(ParseResumes)->Iterations(bench_size::Pick(5, 1))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  g_world =
      std::make_unique<BenchWorld>(std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH, KVPARSING_PATH});
  g_resumes = VariedResumes();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("WorkText/iterations:20");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_world.reset();
  return 0;
}
