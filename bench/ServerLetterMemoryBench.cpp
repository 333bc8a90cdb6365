// The resident memory the mail-processing engine takes for one large letter,
// read from a local Dovecot POP3 server into the Inbox in one e-mail
// session: a text/plain letter of 95 MiB, and an HTML letter of 60 MiB in
// Windows-1252 whose 0x80 bytes (the euro sign) take three bytes each in
// UTF-8. The baseline is an ordinary letter of a few lines. Each reports the
// peak of the process's resident memory during the session (peak_MiB) and
// how far the session raised it (growth_MiB); the time is the session's.
//
// Measured on the development machine (8 shared cores, Release, December
// 2026, load average 6 to 15), the code before the letter was bounded
// against the code after, one run each (the ordinary letter: peak 47 MiB):
//   95 MiB text/plain letter:      peak 1,240 MiB before (10.6 s), 860 MiB after (3.3 s)
//   60 MiB Windows-1252 HTML body: peak 1,909 MiB before (10.7 s), 672 MiB after (2.2 s)
// What was left then was the whole message, which the Inbox entry keeps: the
// mail component's copy, GMime's, the session's, those the data objects made
// of the file's bytes on their way to the database, and libpq's send buffer,
// which a pooled connection kept for good. With GMime reading the mail
// component's copy, the data objects sharing one copy of the bytes and
// sending it as it is, and a connection that sent a large statement closed
// rather than pooled (16 December 2026, load 7 to 10, one run each):
//   95 MiB text/plain letter:      peak 853 MiB before, 478 MiB after
//   60 MiB Windows-1252 HTML body: peak 669 MiB before, 434 MiB after
// and the heap the process still held after the session (heaptrack) fell
// from 134.5 MiB to 0.3 MiB. Left: the mail component's copy, the
// session's, the byte array made of it, and libpq's send buffer.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "DovecotServer.h"
#include "MailTestSupport.h"
#include "RatioReporter.h"
#include "SessionEndSink.h"
#include "TestCertificate.h"
#include "common/PasswordScramble.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/ServerEngine.h"
#include "server/engine/ServerSettings.h"

namespace {

const std::size_t kTextLetterBytes = bench_size::Pick(std::size_t{95} << 20, std::size_t{1} << 20);
const std::size_t kHtmlLetterBytes = bench_size::Pick(std::size_t{60} << 20, std::size_t{1} << 20);

std::unique_ptr<BenchWorld> g_world;
std::unique_ptr<TemporaryFolder> g_folder;
std::unique_ptr<TestCertificate> g_certificate;
std::unique_ptr<DovecotServer> g_dovecot;
int g_mailbox = 0;

std::string Head(const std::string& contentType) {
  return "From: \"Applicant\" <applicant@example.com>\r\nTo: jobs@agency.example\r\nSubject: a letter\r\n"
         "Date: Mon, 01 Dec 2025 10:00:00 +0000\r\nMIME-Version: 1.0\r\nContent-Type: " +
         contentType + "\r\n\r\n";
}

// The head, then lines of `line` and CR LF until the body holds `bytes`.
std::string Message(const std::string& head, const std::string& line, std::size_t bytes) {
  std::string text = head;
  text.reserve(head.size() + bytes + line.size() + 2);
  while (text.size() - head.size() < bytes) text.append(line).append("\r\n");
  return text;
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A new mailbox holding the message, read by the one active project.
void MailboxOf(std::string message) {
  const std::string user = "letter" + std::to_string(++g_mailbox);
  g_dovecot->Deliver(user, {std::move(message)});
  g_world->Sql(
      "TRUNCATE candidate, inbox CASCADE; DELETE FROM project; "
      "WITH p AS (INSERT INTO project (name, status) VALUES ('Bench', 0) RETURNING id) "
      "INSERT INTO project_mailbox (project_id, email, pop_server, pop_login, pop_password, pop_port) "
      "SELECT id, 'jobs@agency.example', 'localhost', '" +
      user + "', '" + ScramblePassword(DovecotServer::kPassword) + "', " +
      std::to_string(PortArg(g_dovecot->pop3Port())) + " FROM p");
}

void Session(benchmark::State& state, const std::string& head, const std::string& line, std::size_t bytes) {
  long peakMiB = 0;
  long growthMiB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MailboxOf(Message(head, line, bytes));
    TemporaryFolder home;
    SessionEndSink sink;
    // The peak starts again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = ResidentKiB();
    state.ResumeTiming();
    {
      CServerEngine engine(home.path(), sink, nullptr);
      engine.SetPeriods(std::chrono::hours(1), std::chrono::hours(1));
      engine.Open();
      sink.WaitForSession();
      engine.OnExit();
      sink.WaitForExit();
    }
    peakMiB = std::max(peakMiB, PeakKiB() / 1024);
    growthMiB = std::max(growthMiB, (PeakKiB() - before) / 1024);
    const std::string summary = sink.LastLineWith("Added to Inbox: ");
    if (summary.find("Added to Inbox: 1.") == std::string::npos) {
      state.SkipWithError(("unexpected summary: " + summary + " " + sink.Lines(true)).c_str());
      break;
    }
  }
  state.counters["peak_MiB"] = static_cast<double>(peakMiB);
  state.counters["growth_MiB"] = static_cast<double>(growthMiB);
}

}  // namespace

int main(int argc, char** argv) {
  g_world = std::make_unique<BenchWorld>(
      std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH, KVPARSING_PATH, KVCONVERT_PATH, KVMAIL_PATH});
  g_folder = std::make_unique<TemporaryFolder>("kvmail", TemporaryFolder::Access::OthersMayRead);
  g_certificate = std::make_unique<TestCertificate>(g_folder->path());
  g_dovecot = std::make_unique<DovecotServer>(g_folder->path(), *g_certificate);
  setenv("SSL_CERT_FILE", g_certificate->certificate.c_str(), 1);

  const std::string plain = Head("text/plain; charset=us-ascii");
  const std::string html = Head("text/html; charset=windows-1252");
  benchmark::RegisterBenchmark("Letter/ordinary", Session, plain, "Is the position still open?", 1)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Letter/text 95 MiB", Session, plain, std::string(76, 'w'), kTextLetterBytes)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Letter/windows-1252 html 60 MiB", Session, html, std::string(998, '\x80'),
                               kHtmlLetterBytes)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Letter/ordinary");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_dovecot.reset();
  g_world.reset();
  return 0;
}
