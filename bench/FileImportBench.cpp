// The file import: 1,000 resumes (500 plain text, 500 HTML) from one folder
// converted, parsed and stored as candidates of a project, in resumes per
// second, against the parser's own rate on the same texts (the shared parser
// loading each resume, nothing converted or stored). The ratio tells what
// conversion and storing add to the parse.
// Measured on the development machine (8 shared cores, Release, load 6 to 12
// from other builds, December 2026): the parser alone 4,630 resumes/s, the
// import 179 resumes/s (5.6 s for the 1,000); ratio import / parser 25.9.
// With a candidate stored with its file, periods and skills in one call (and
// its names answered by that call, not read back): 240 to 255 resumes/s
// against 133 to 183 before, run one after the other on the same machine
// (load 25 to 40, December 2026).
// With copying, converting and parsing run ahead on a thread of their own
// while the worker stores (in list order): 204 to 257 resumes/s (median 240)
// against 159 to 202 (median 178) before, alternated run by run on the same
// machine (load 5 to 7, December 2026). The store is now the import's pace:
// the one-call save took 2.8 ms of the database's time per resume
// (pg_stat_statements, load 10).
// With a new candidate's periods and skills inserted as one set each, on a
// quiet machine (load 1, December 2026), two rounds alternated with the code
// before all of this: 387 and 455 resumes/s against 252 and 270.
// With three stores run at once (those of one address in the list's order),
// on a quiet machine (load 1, December 2026), two rounds alternated with the
// code before: 1,519 and 1,415 resumes/s against 459 and 479.
// The realistic folder (RealisticInputs.h: 300 documents, a third .doc, a
// quarter .pdf, the rest .rtf, .txt, .htm and .odt, some with a photo; the
// committed corpus's documents in the small run) is imported the same way
// and compared per file with the generated folder of the same run. On the
// shared development machine (load 9 to 11, December 2026), before the work
// on converting in process: 36.8 and 50.1 files/s against 117.7 and 200.3
// for the generated folder in the same runs (3.2 and 4.0 times the time per
// file); 223 documents stored, 52 taken for no resume (19 of the 75 .pdf, 17
// of the 100 .doc) and the 25 .odt not converted by the text extractor.
// With the files prepared on a thread per core, PDF read by a long-lived
// Poppler helper and RTF read in process, two rounds alternated with the code
// before (load 1.4 to 2.6, 16 December 2026): 120.6 and 107.1 files/s against
// 57.8 and 70.8. The stores, one applicant's after the other, are the pace
// again: the generated folder gave 288 and 264 against 214 and 323.
// A store of the realistic folder took 11.6 ms of the database's time
// (pg_stat_statements): 4.2 ms compressing the resume file with pglz, four
// updates of the new row by the triggers of its periods, skills and file
// and by its receive date, three caller checks, 26 foreign-key checks.
// With the files compressed with lz4, the new row written twice and checked
// once (6.0 ms), six stores at once and a skipped file told in its place
// without waiting for the stores, three rounds alternated with the code
// before (load 3.8 to 5.7, 16 December 2026): 843, 1,078 and 903 ms (356,
// 278 and 332 files/s) against 2,078, 2,205 and 2,332 ms (144, 136 and 129);
// at load 4.1 to 4.6, 484 and 447 ms (620 and 671 files/s) against 1,274
// and 1,357 ms (235 and 221).
// The stores are still the larger wait: 26 foreign-key checks of the new
// row's periods, skills and file, and the file's insert, are most of what
// is left of one.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "RatioReporter.h"
#include "RealisticInputs.h"
#include "flow/NLFlow.h"
#include "manager/controls/ParserLease.h"
#include "manager/import/FileImportWorker.h"
#include "parsing/KVParsing.h"

namespace {

const int kResumes = bench_size::Pick(1000, 10);

std::unique_ptr<BenchWorld> g_world;
std::unique_ptr<QTemporaryDir> g_folder;
std::vector<std::string> g_files;
std::vector<std::string> g_texts;
std::vector<std::string> g_realisticFiles;
LONG g_project = 0;

std::string ResumeText(int i) {
  const std::string n = std::to_string(i);
  return "Pat Sample" + n + "\nPhone: (650) 555-" + std::to_string(1000 + i % 9000) + "\nE-mail: <pat" + n +
         "@example.com>\n\nPROFESSIONAL EXPERIENCE\nJan 2001 - Present\nSoftware Engineer, Acme Solutions Inc.\n"
         "Designed order processing in Java and SQL Server on Linux.\n\nEDUCATION\nBachelor of Computer Science\n";
}

std::string AsHtml(const std::string& text) {
  std::string html = "<html><body>\n<p>";
  for (char c : text) html += c == '\n' ? std::string("</p>\n<p>") : std::string(1, c);
  return html + "</p></body></html>\n";
}

void Prepare() {
  g_world->Sql("INSERT INTO master_skill (name) VALUES ('Java'), ('SQL Server'), ('Linux')");
  g_world->Sql("INSERT INTO first_name (name) VALUES ('Pat')");
  g_world->Sql("INSERT INTO project (name) VALUES ('Bench import')");
  g_project = std::stol(g_world->Scalar("SELECT id FROM project WHERE name = 'Bench import'"));
  g_folder = std::make_unique<QTemporaryDir>();
  for (int i = 0; i < kResumes; ++i) {
    const std::string text = ResumeText(i);
    const bool html = i % 2 == 1;
    const QString path = g_folder->path() + QString("/r%1.%2").arg(i, 4, 10, QChar('0')).arg(html ? "htm" : "txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    const std::string body = html ? AsHtml(text) : text;
    file.write(body.data(), static_cast<qint64>(body.size()));
    g_files.push_back(path.toStdString());
    g_texts.push_back(text);
  }
}

void ParserOnly(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    CParserLease parser = LeaseSharedParser();
    for (const std::string& text : g_texts) {
      parser->loadResume(Bstr(text));
      LONG resume = 0;
      parser->isResume(&resume);
      if (!resume) state.SkipWithError("a generated text is no resume");
    }
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
  state.SetItemsProcessed(state.iterations() * kResumes);
}

void ImportFolder(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    g_world->Sql("DELETE FROM candidate");
    FileImportJob job;
    job.projectId = g_project;
    job.files = g_files;
    if (FAILED(CreateInstance(CLSID_CandidatesObj, &job.candidates))) std::abort();
    CFileImportWorker worker(std::move(job));
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    worker.start();
    worker.wait();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    if (worker.Added() != kResumes) state.SkipWithError("not every resume was stored");
  }
  state.SetItemsProcessed(state.iterations() * kResumes);
}

// The import's line for a document it passed over: "<name> - skipped", with
// the reason after it in brackets unless the document is no resume.
constexpr std::string_view kSkipped = " - skipped";

bool SkippedLine(const std::string& line) { return line.rfind(kSkipped) != std::string::npos; }

// How many documents of each kind the import passed over, and why.
void PrintSkippedKinds(const std::vector<std::string>& log) {
  std::map<std::string, std::map<std::string, int>> kindsByReason;
  for (const std::string& line : log) {
    const std::size_t at = line.rfind(kSkipped);
    if (at == std::string::npos) continue;
    const std::string reason = line.substr(at + kSkipped.size());
    const std::string kind = std::filesystem::path(line.substr(0, at)).extension().string();
    // " (<reason>)" after the mark, or nothing.
    ++kindsByReason[reason.size() > 3 ? reason.substr(2, reason.size() - 3) : "no resume"][kind];
  }
  for (const auto& [reason, kinds] : kindsByReason) {
    std::string counts;
    for (const auto& [kind, count] : kinds) counts += " " + std::to_string(count) + " " + kind;
    std::printf("Skipped, %s:%s\n", reason.c_str(), counts.c_str());
  }
}

// Files per second of the realistic folder. Documents that are no resume are
// skipped, as the import's question answered "no" would, and so are those
// the text extractor does not convert (.odt); an applicant with more than
// one document is added once and updated after. Every document must be
// stored or skipped.
void ImportRealisticFolder(benchmark::State& state) {
  const auto files = static_cast<int>(g_realisticFiles.size());
  int added = 0, skipped = 0;
  std::vector<std::string> lastLog;
  for (auto _ : state) {
    g_world->Sql("DELETE FROM candidate");
    FileImportJob job;
    job.projectId = g_project;
    job.files = g_realisticFiles;
    if (FAILED(CreateInstance(CLSID_CandidatesObj, &job.candidates))) std::abort();
    CFileImportWorker worker(std::move(job));
    std::vector<std::string> log;
    QObject::connect(
        &worker, &CImportWorker::Logged, &worker,
        [&log](const QString& line, bool) { log.push_back(line.toStdString()); }, Qt::DirectConnection);
    QElapsedTimer clock;
    clock.start();
    worker.start();
    worker.wait();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    added = worker.Added();
    skipped = static_cast<int>(std::count_if(log.begin(), log.end(), SkippedLine));
    if (added == 0 || worker.NotStored() > 0) state.SkipWithError("documents were not stored");
    lastLog = std::move(log);
  }
  state.SetItemsProcessed(state.iterations() * files);
  state.counters["files"] = files;
  state.counters["added"] = added;
  state.counters["skipped"] = skipped;
  PrintSkippedKinds(lastLog);
}

}  // namespace

BENCHMARK(ParserOnly)->UseManualTime()->Iterations(bench_size::Pick(3, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(ImportFolder)->UseManualTime()->Iterations(bench_size::Pick(3, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(ImportRealisticFolder)->UseManualTime()->Iterations(bench_size::Pick(3, 1))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  g_world = std::make_unique<BenchWorld>(
      std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH, KVPARSING_PATH, KVCONVERT_PATH});
  Prepare();
  const RealisticInputs realistic = RealisticInputs::FromEnvironment();
  for (const auto& path : realistic.Documents()) g_realisticFiles.push_back(path.string());
  if (g_realisticFiles.empty()) std::abort();
  std::printf("Realistic folder: %zu files from %s\n", g_realisticFiles.size(), realistic.Description().c_str());
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("ParserOnly/iterations:3/manual_time",
                         {{"ImportRealisticFolder/iterations:3/manual_time", "ImportFolder/iterations:3/manual_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  ReleaseSharedParser();
  g_folder.reset();
  g_world.reset();
  return 0;
}
