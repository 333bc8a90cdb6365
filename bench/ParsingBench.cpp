// The resume parser over the full seed tables: loading the tables from the
// database, and parsing 1,000 varied resumes on one core, against a baseline
// of turning the same texts into the parser's work text. Resumes of real
// length (1, 3, 5 and 20 KB, made of the sections real resumes have) are
// parsed one per iteration, so the time per iteration is the time per resume;
// 40 and 80 KB show how the time grows past 20 KB.
// On a quiet machine (load 1, December 2026), medians of two runs: 1 KB 29 us,
// 3 KB 72 us (about 14,000 resumes per second), 5 KB 117 us, 20 KB 372 to
// 391 us, 40 KB 698 to 708 us, 80 KB 1,285 to 1,290 us; the code before the
// shared word starts: 35, 96 to 161, 156 to 247, 534 to 649, 1,408 to 1,569
// and 1,802 to 1,853 us.
// Realistic resumes (RealisticInputs.h: 200 texts of 2 to 4 KB in many
// layouts, date forms and skill lists, or the committed corpus in the small
// run) are parsed one per iteration too, and compared per resume with the
// generated 3 KB ones of the same run. On the shared development machine
// (load 8 to 9, December 2026), before the parser's work on realistic text:
// 845 us of CPU per realistic resume (3.0 KB on average, 1,180 per second)
// against 559 us per generated 3 KB one; ratio per resume 1.51. Four rounds
// alternated with the code before the month words were looked for in one walk
// and the periods' skills and titles in one search per table (load 4.6 to
// 6.0): realistic 770 us before, 611 us after. Alone at load 1 (16 December
// 2026): 3 KB 512 us, realistic 600 us (1,670 resumes per second); most of
// what remains is the tables' phrase searches (PhraseIndex::FindAll, 21%).
// Four rounds alternated with the code before the parser's mechanics were
// reworked for speed with the same results (words read in place, a blank
// between two words written with the plain run, the periods' texts joined
// once and searched in one walk for skills, titles, countries and states),
// medians of five repetitions, load 3.1 to 4.6 (16 December 2026):
// realistic 257 to 353 us before, 183 to 247 us after (about 5,200 resumes
// per second; 1.3 to 1.5 times as fast in each round), 3 KB 163 to 206 us
// before, 118 to 140 us after. Callgrind, 200 realistic resumes: 1.20
// million instructions per resume before, 0.77 million after. Loading the
// tables takes some 10 ms more (the joint index). What remains is spread:
// the line pass 32% (the date ranges of the job lines 7%, the heading and
// contract words 5%), the normaliser 19%, the joint walk 10%, the
// employers 8%, the skills of each period 6%, malloc and free some 13%.
// Four rounds alternated with the code before the employers' names and
// corporate suffixes came from the joint walk (and the skills headings, the
// work-authorisation phrases and the join words were looked up in place),
// medians of five repetitions, load 2.6 to 4.8 (16 December 2026):
// realistic 163 to 168 us before, 136 to 147 us after (about 6,900 resumes
// per second; 1.11 to 1.24 times as fast in each round), 3 KB 101 to 103 us
// before, 89 to 94 us after. Callgrind, 200 realistic resumes: 0.766 million
// instructions per resume before, 0.709 million after. What remains: the
// line pass 33% (the date ranges of the job lines 7.5%, the line words 5.7%,
// the headings 4.3%), the normaliser 20% (the line joins 5.8%), the joint
// walk 11%, the periods' skills, titles and employers 11%, the word starts
// of the employment text 4%, malloc and free some 12%.
// After fewer allocations (285 a resume instead of 327), the line words,
// the skills heading alone and the month words looked for only where they
// can stand, and a plain run counted as it is found (17 December 2026):
// Callgrind, 200 realistic resumes, 0.719 million instructions per resume
// before, 0.672 million after. Four rounds alternated at load 22 to 26,
// medians of five repetitions: realistic 183 to 228 us of CPU before, 141
// to 227 us after; at such a load a round's figures spread by half, and
// they say no more than that it is not slower. What remains: the line pass
// 33% (the date ranges of the job lines 6.5%, the line words 6%, the
// headings 4%, the work-authorisation phrases 3%), the normaliser 19%, the
// joint walk 12% (and the word starts of the employment text 4%), the
// periods' skills, titles and employers 13%, malloc and free some 9%.
// After the headings' first letter tested in the normaliser's own loops, a
// period's word starts copied at once, the month-word tables held, the
// resume words, the personal-section phrases and the word sets passed over
// at their first letters, and the name particles compared at their length
// only (17 December 2026): Callgrind, 200 realistic resumes, 0.679 million
// instructions per resume before, 0.647 million after. Three rounds
// alternated at load 18 to 22, medians of five repetitions: realistic 161
// to 185 us of CPU before, 146 to 154 us after; 3 KB 83 to 129 us before,
// 74 to 76 us after. What remains: the line pass 32% (the job lines' date
// ranges 6%, the line words 6.6%, the headings 4%, the work-authorisation
// phrases 3%), the normaliser 18%, the joint walk 12% (and the word starts
// of the employment text 4.6%), the periods' skills, titles and employers
// 13%, malloc and free some 9%.
// After the word starts found eight bytes at a time, the employment text
// searched for typographic apostrophes before they are replaced, a resume's
// skills indexed in room of the list's own, "citizen" looked for only in a line
// with a "z", and the line breaks counted by memchr (17 December 2026):
// Callgrind, 200 realistic resumes, 0.680 million instructions per resume
// before, 0.648 million after. Seven rounds alternated at load 3 to 6 (three of
// them before the line breaks were counted by memchr), medians of five
// repetitions: realistic 126 to 227 us of CPU before (median of the rounds
// 146), 116 to 175 us after (129); 3 KB 67 to 126 us before, 65 to 118 us
// after. What remains: the line pass 33% (the job lines' date ranges 6.2%, the
// line words 6.6%, the headings 5%, the work-authorisation phrases 2.6%), the
// normaliser 18%, the joint walk 12% (and the word starts of the employment
// text 4%), the periods' skills, titles and employers 13%, the skills outside
// the periods 3.9%, malloc and free some 8%.
// After a table whose phrases all begin with a letter or digit searched from
// word to word eight bytes at a time, and lower-casing taking a block's ASCII
// bytes at once beside a dash or bullet (17 December 2026): Callgrind, 200
// realistic resumes, 0.677 million instructions per resume before, 0.666
// million after. Four rounds alternated at load 10 to 14, medians of five
// repetitions: realistic 135 to 163 us of CPU before, 146 to 176 us after;
// 3 KB 66 to 117 us before, 65 to 77 us after: at such a load the rounds
// spread far more than the change. What remains: the line pass 35% (the job
// lines' date ranges 9%, the line words 6%, the headings 5%, the
// work-authorisation phrases 2.6%), the normaliser 17.5%, the joint walk 12%
// (its trie steps most of it, and the word starts of the employment text 4%),
// the periods' skills, titles and employers 13%, the skills outside the
// periods 3.7%, malloc and free some 8.5%.
// After a step of the phrase walk found its child in one read (each node of
// several children holds a row of them by the column of their byte), and the
// periods' matches and work kept their room from one period and one resume to
// the next (17 December 2026): Callgrind, 200 realistic resumes, 0.672
// million instructions per resume before, 0.639 million after; 205
// allocations a resume instead of 267. The tries take no more room than
// before (2.8 MB for the full tables); building them takes some 1.4 million
// instructions more, and loading the tables 49 to 65 ms of CPU before, 49 to
// 63 ms after (four rounds, load 2 to 3). Seven rounds alternated at load 3 to
// 8, medians of five repetitions: realistic 119 to 191 us of CPU before
// (median of the rounds 158), 116 to 172 us after (126); 3 KB 60 to 111 us
// before, 56 to 122 us after: at such a load the rounds spread more than the
// change. What remains: the line pass 37% (the job lines' openings and their
// date ranges 10%, the line words 6%, the headings 5%, the work-authorisation
// phrases 2.7%), the normaliser 18%, the joint walk 10% (and the word starts
// of the employment text 4%), the periods' skills, titles and employers 11.6%
// (their skills 5.6%), the skills outside the periods 3.7%, malloc and free
// some 6.7%.
// After a job line's words tried as a range's begin only where a digit or a
// month word's first two bytes stand within reach, the line joining's word
// tests made at a word's length and first letter before the tables, and the
// skills headings looked for only where a line's first two bytes begin one
// (17 December 2026): Callgrind, 200 realistic resumes, 0.641 million
// instructions per resume before, 0.602 million after. Four rounds
// alternated at load 9 to 11, medians of five repetitions: realistic 122 to
// 198 us of CPU before (median of the rounds 159), 119 to 193 us after (143);
// 3 KB 64 to 85 us before, 61 to 103 us after: at such a load the rounds
// spread more than the change.
// What remains: the line pass 34% (the job lines' openings and their date
// ranges 6%, the headings 5%, the work-authorisation phrases 2.8%), the
// normaliser 18% (the column test 2.9%), the joint walk 11% (and the word
// starts of the employment text 4.3%), the periods' skills, titles and
// employers 12%, the skills outside the periods 4%, malloc and free some 7.6%.
// After a period's skills and titles sorted by their names' first bytes
// before a whole comparison, a skill's match below a job's head lines passed
// over before the employer's name is looked for, the column test passing
// over a lone blank, the jobs' joined text made at its length at once, and
// byte offsets passing thirty-two plain bytes at a time (17 December 2026):
// Callgrind, 200 realistic resumes, 0.602 million instructions per resume
// before, 0.593 million after. Three rounds alternated at load 9 to 10,
// medians of five repetitions: realistic 168 to 189 us of CPU before, 125 to
// 168 us after; 3 KB 85 to 110 us before, 57 to 98 us after: at such a load
// the rounds spread more than the change. A one-pass test of a line's
// work-authorisation bytes eight at a time, the word starts written without
// a check per start, and the trie's runs compared eight bytes at once all
// took more instructions than they saved (memchr passes a line's bytes in
// fewer; the zeroed room costs more than the checks; most runs are of a
// byte or two). What remains: the line pass 35% (the line words 6.4%, the
// work-authorisation phrases 2.9%), the normaliser 18%, the joint walk 11%
// (its trie steps most of it, some six a word start) and the word starts of
// the employment text 4%, the periods' skills, titles and employers 12%, the
// skills outside the periods 4%, malloc and free some 7%.
// After the jobs' joined text, its lower-cased copy, its word starts, the
// joint walk's matches and what it finds, and the texts and word starts of
// the skills outside the periods kept their room from one resume to the
// next, and a resume's lines took the room of the last resume's line texts
// (17 December 2026): Callgrind, 200 realistic resumes each parsed once
// after the tables' load, 593,292 instructions per resume before, 570,083
// after (588,838 and 565,256 a resume when they are parsed a second time);
// 121 allocations a resume instead of 203. Eight rounds alternated at load
// 7.7 to 11.3, medians of five repetitions: realistic 205 to 252 us of CPU
// before (median of the rounds 240), 171 to 241 us after (202), faster in
// each round; 3 KB 121 to 179 us before (161), 115 to 169 us after (151).
// The rounds gain more than the instructions say, likely as reused memory is
// warm in the caches.
// Looking the tables' phrases up by a hash of the text's whole word (eight
// bytes at a time) before walking on from the word's node took more
// instructions than the byte walk it saved (the joint walk 13.0 -> 15.0
// million over the 200 resumes, the line words 6.7 -> 9.4 million): most
// walks leave the trie within two or three bytes. A plain run counted eight
// bytes at a time in the normaliser cost more too (runs are short between
// blanks, and the build has no popcount instruction), and the lines lowered
// once for the line pass and the jobs' search saved 1,200 instructions a
// resume only. What remains: the line pass 36% (the line words 6.7%, the
// job lines' openings 6.5%, the headings 5.4%, the work-authorisation
// phrases 3%), the normaliser 19%, the jobs' joined text 16% (its joint walk
// 10%, its word starts 4.4%), the periods' skills, titles and employers 12%,
// the skills outside the periods 3.8%, memchr 5.6% (1,480 calls a resume,
// most of them short finds in a line), malloc and free some 4%.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "RatioReporter.h"
#include "RealisticInputs.h"
#include "parsing/AnsiText.h"
#include "parsing/KVParsing.h"

namespace {

const int kResumes = bench_size::Pick(1000, 20);
const int kResumesOfALength = bench_size::Pick(100, 2);

std::unique_ptr<BenchWorld> g_world;
std::vector<std::string> g_resumes;
std::vector<std::string> g_realistic;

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

// Names, places, employers, titles and skills of the seed tables that real
// resumes of software people are made of.
constexpr const char* kFirstNames[] = {"John",  "Mary",   "Robert", "Linda",  "Peter",
                                       "Karen", "Thomas", "Sofia",  "Daniel", "Laura"};
constexpr const char* kLastNames[] = {"Smith", "Olsen", "Garcia", "Miller", "Novak", "Brennan", "Kowalski", "Reyes"};
constexpr const char* kCities[] = {"Austin, TX 78701",  "Menlo Park, CA 94025", "Seattle, WA 98101",
                                   "Chicago, IL 60601", "Boston, MA 02110",     "Denver, CO 80202",
                                   "Raleigh, NC 27601", "Portland, OR 97201"};
constexpr const char* kEmployers[] = {
    "Oracle",           "Intuit",  "Adobe Systems Inc.",     "Nordvik Systems Inc.", "Cisco",
    "Bluefin Apps LLC", "Red Hat", "Harbor Logistics Corp.", "Salesforce",           "Acme Solutions Inc."};
constexpr const char* kPlaces[] = {"Austin, TX", "San Jose, CA", "Seattle, WA", "Chicago, IL",
                                   "Boston, MA", "New York, NY", "Atlanta, GA", "Toronto, Canada"};
constexpr const char* kTitles[] = {"Senior Software Engineer", "Software Developer",    "Java Developer",
                                   "Lead Software Engineer",   "Web Developer",         "Full Stack Developer",
                                   "Programmer Analyst",       "Database Administrator"};
constexpr const char* kSkills[] = {"Java",   "JavaScript", "TypeScript", "Python",     "C++",     "C#",
                                   "Go",     "Ruby",       "PostgreSQL", "Oracle",     "MySQL",   "Linux",
                                   "Docker", "Kubernetes", "AWS",        "Terraform",  "React",   "Angular",
                                   "Spring", "Hibernate",  "ASP.NET",    "SQL Server", "Jenkins", "Git"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kDuties[] = {
    "Designed and built order processing services in %s and %s, with reports for the finance team.",
    "Moved the billing system from %s to %s; cut the nightly batch from six hours to forty minutes.",
    "Led a team of five developers; reviewed code, planned releases and mentored two junior engineers in %s and %s.",
    "Wrote REST interfaces in %s for the customer portal and tuned slow queries in %s.",
    "Automated builds and deployments with %s and %s, so a release takes one click instead of a day.",
    "Worked with product owners and testers on requirements, estimates and acceptance tests; used %s and %s daily.",
    "Built monitoring and alerting for the production cluster (%s, %s) and wrote the on-call runbooks.",
    "Maintained the legacy inventory application and ported its reports from %s to %s."};

template <std::size_t N>
const char* Pick(const char* const (&list)[N], std::size_t i) {
  return list[i % N];
}

std::string Printed(const char* format, const char* a, const char* b) {
  char line[256];
  std::snprintf(line, sizeof line, format, a, b);
  return line;
}

struct Job {
  std::string heading;
  std::vector<std::string> duties;
};

// A job of the experience section: its dates, its title and employer, and
// a first line of what was done there.
Job MakeJob(std::size_t resume, std::size_t job, int endYear, int years) {
  std::size_t k = resume * 7 + job * 3;
  std::string end = job == 0 ? "Present" : std::string(Pick(kMonths, k + 1)) + " " + std::to_string(endYear);
  Job made;
  made.heading = std::string(Pick(kMonths, k)) + " " + std::to_string(endYear - years) + " - " + end + "\n" +
                 Pick(kTitles, k) + ", " + Pick(kEmployers, k) + ", " + Pick(kPlaces, k) + "\n";
  made.duties.push_back(Printed(Pick(kDuties, k), Pick(kSkills, k), Pick(kSkills, k + 5)));
  return made;
}

// A resume of about `bytes` bytes: contact lines, summary, experience,
// education and skills. Longer resumes hold more jobs (up to twelve, as far
// back as real careers go), then longer descriptions of each job.
std::string RealisticResume(std::size_t resume, std::size_t bytes) {
  std::string head = std::string(Pick(kFirstNames, resume)) + " " + Pick(kLastNames, resume / 3) + "\n" +
                     std::to_string(100 + resume % 900) + " Harbor Road\n" + Pick(kCities, resume) + "\n" +
                     "Phone: (512) 555-" + std::to_string(1000 + resume % 9000) +
                     "\nE-mail: " + Pick(kFirstNames, resume) + "." + Pick(kLastNames, resume / 3) +
                     "@example.com\n\n" +
                     "SUMMARY\nSoftware engineer with years of experience building business applications in " +
                     Pick(kSkills, resume) + " and " + Pick(kSkills, resume + 3) +
                     ". Comfortable with the whole life of a product, from requirements to support.\n\n" +
                     "PROFESSIONAL EXPERIENCE\n\n";
  std::string tail = std::string("EDUCATION\nB.S. Computer Science, University of Texas, 1996\n\n") +
                     "TECHNICAL SKILLS\nLanguages: " + Pick(kSkills, resume) + ", " + Pick(kSkills, resume + 1) + ", " +
                     Pick(kSkills, resume + 2) + "\nDatabases: PostgreSQL, Oracle, SQL Server\n" +
                     "Tools: Git, Jenkins, Docker, Linux\n\nUS Citizen\n";
  std::size_t jobCount = std::clamp<std::size_t>(bytes / 1500, 1, 12);
  std::vector<Job> jobs;
  int endYear = 2025;
  for (std::size_t j = 0; j < jobCount; ++j) {
    int years = 1 + static_cast<int>((resume + j) % 3);
    jobs.push_back(MakeJob(resume, j, endYear, years));
    endYear -= years;
  }
  auto size = [&] {
    std::size_t total = head.size() + tail.size();
    for (const Job& job : jobs)
      for (const std::string& duty : job.duties) total += duty.size() + 1;
    for (const Job& job : jobs) total += job.heading.size() + 1;
    return total;
  };
  for (std::size_t d = 1; size() < bytes; ++d) {
    Job& job = jobs[d % jobs.size()];
    std::size_t k = resume + d * 5;
    job.duties.push_back(Printed(Pick(kDuties, k), Pick(kSkills, k + 2), Pick(kSkills, k + 9)));
  }
  std::string text = head;
  for (const Job& job : jobs) {
    text += job.heading;
    for (const std::string& duty : job.duties) text += duty + "\n";
    text += "\n";
  }
  return text + tail;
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

// Parses one of the texts per iteration, taken in turn.
void ParseInTurn(benchmark::State& state, IParsings& parser, const std::vector<Bstr>& texts) {
  std::size_t next = 0;
  for (auto _ : state) {
    if (FAILED(parser.loadResume(texts[next]))) std::abort();
    SHORT count = 0;
    parser.getSkillsCount(&count);
    benchmark::DoNotOptimize(count);
    next = (next + 1) % texts.size();
  }
}

// One resume of the length state.range(0) (KB) per iteration, taken in turn
// from resumes of that length.
void ParseResumeOfLength(benchmark::State& state) {
  ComPtr<IParsings> parser = LoadedParser();
  parser->setCurrentDate(11, 2025);
  auto bytes = static_cast<std::size_t>(state.range(0)) * 1024;
  std::vector<Bstr> texts;
  for (int i = 0; i < kResumesOfALength; ++i) texts.emplace_back(RealisticResume(static_cast<std::size_t>(i), bytes));
  ParseInTurn(state, *parser.Get(), texts);
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// One realistic resume per iteration, taken in turn.
void ParseRealisticResume(benchmark::State& state) {
  ComPtr<IParsings> parser = LoadedParser();
  parser->setCurrentDate(11, 2025);
  std::vector<Bstr> texts(g_realistic.begin(), g_realistic.end());
  std::size_t bytes = 0;
  for (const std::string& text : g_realistic) bytes += text.size();
  ParseInTurn(state, *parser.Get(), texts);
  state.SetItemsProcessed(state.iterations());
  state.counters["resumes"] = static_cast<double>(texts.size());
  state.counters["bytes_per_resume"] = static_cast<double>(bytes) / static_cast<double>(texts.size());
}

BENCHMARK(WorkText)->Iterations(bench_size::Pick(20, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(LoadTables)->Iterations(bench_size::Pick(5, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(ParseResumes)->Iterations(bench_size::Pick(5, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(ParseResumeOfLength)->Arg(1)->Arg(3)->Arg(5)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseRealisticResume)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  g_world =
      std::make_unique<BenchWorld>(std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH, KVPARSING_PATH});
  g_resumes = VariedResumes();
  const RealisticInputs realistic = RealisticInputs::FromEnvironment();
  g_realistic = realistic.ResumeTexts();
  if (g_realistic.empty()) std::abort();
  std::printf("Realistic resumes: %zu from %s\n", g_realistic.size(), realistic.Description().c_str());
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("WorkText/iterations:20", {{"ParseRealisticResume", "ParseResumeOfLength/3"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_world.reset();
  return 0;
}
