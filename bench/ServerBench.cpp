// The mail-processing engine end to end: 1,000 resume messages (.txt, .htm
// and .rtf attachments, one applicant each) read from a local Dovecot POP3
// server, converted, parsed and stored as candidates with their automatic
// replies queued, in one e-mail session. The baseline reads the same
// mailbox with the mail component alone (retrieve and save attachments).
// The goal: at least 300 messages per second on a quiet machine. Measured
// on the development machine (8 shared cores, Release, December 2026) under
// a load average of 30 to 50, before and after in the same minutes: medians
// of 13.7 and 12.0 messages per second before converters were started with
// vfork, attachments and queued replies were written without fsync and
// messages were stored while the next was read; 35.8 and 33.3 after.
// Reading messages ahead and converting their attachments on four converter
// threads, under a load average of 10 to 17, four rounds alternated with the
// code before: medians of 45.7 messages per second before, 81.2 after (1.78
// times; round by round 48.6/75.0, 36.8/64.9, 42.5/94.4, 68.9/90.8). The RTF
// conversions (unrtf, a third of the mix) no longer hold the session; what
// holds it now is the store of each message (duplicate check, candidate
// save, automatic reply), one after the other in the mailbox's order.
// With the automatic reply written on a thread of its own, a new candidate's
// periods and skills inserted as one set each and the duplicate check in
// PL/pgSQL, on a quiet machine (load 1, December 2026), two rounds alternated
// with the code before reading ahead: 205 and 184 messages per second against
// 128 and 129. With the next store begun before the one before is counted and
// deleted from the mailbox: 289 and 226 against 158 and 140.
// With the stores of three messages run at once (those of one applicant or
// one message still in the mailbox's order) and the mailbox read, and its
// deletions sent, on a thread of their own, on a quiet machine (load 1,
// December 2026), two rounds alternated with the code before: 351 and 367
// messages per second against 286 and 262.
// The realistic mailbox (RealisticInputs.h: 1,000 letters, cover letters as
// bodies, .doc, .rtf, .txt, .htm and .pdf resumes attached, photos on some,
// two resumes on some; in the small run one letter around each document of
// the committed corpus) is read and run through a session the same way, and
// compared per message with the generated mailbox of the same run. On the
// shared development machine (load 10 to 13, December 2026), before the work
// on converting in process: medians of 70.5 messages per second in the
// session against 116.1 for the generated mailbox (1.65 times the time per
// message; 672 letters stored as candidates, 328 to the inbox), and 541
// against 951 messages per second read by the mail component alone.
// With RTF read in process and the parser's faster searches, two rounds
// alternated with the code before (load 2.8 to 4.3, 16 December 2026),
// medians of the realistic session: 122.4 and 188.7 messages per second
// against 144.8 and 153.2 (generated: 240.7 and 256.5 against 210.2 and
// 174.1). The stores, not conversion, set the session's pace.
// A candidate's store took 3.4 ms of the database's time (pg_stat_statements,
// load 7), 1 ms of it in three updates of the new row by the triggers of
// its periods, skills and file. With the stored files compressed with lz4
// and the new row written twice, 2.8 ms; four rounds alternated with the
// code before (load 8 to 10, 16 December 2026): medians of 4,470 against
// 4,610 ms (224 against 217 messages per second); three rounds at load 3.6
// to 4.8: 2,502, 2,172 and 2,183 ms against 2,353, 2,376 and 2,276 (medians
// of 458 against 425 messages per second). Neither three more store
// workers nor one more helps: at load 3.7 the session thread waited 0.6 s of
// 3.1 s for a store to end, 1.2 s examining messages (conversions and the
// parse), 0.7 s for the next message read and 0.2 s for the automatic reply
// before (writing the replies without that wait gained nothing measurable).
// Under callgrind the thread reading the mailbox took 6.5 billion
// instructions a session, two fifths of them GLib's SHA-256 of the message
// keys and a ninth a decoding of each attachment only to measure it; the
// session thread 0.8 billion, 0.6 of them the parser's. With the keys
// digested by OpenSSL (the processor's SHA instructions), an attachment
// whose encoded content is within the size limit saved without that
// decoding, the automatic replies queued without waiting for the one before
// and each store begun as soon as any worker is free: 4.5 billion on the
// reading thread (valgrind hides the SHA instructions: the digest is cheaper
// still outside it), the rest of it fetching (libcurl with TLS, 1.2), the
// MIME parse (0.65), the attachments decoded into their files (0.75) and the
// header parse (0.28). On a machine shared with other builds (load 14 to 15,
// 17 December 2026), three rounds alternated with the code before: medians
// of 89.3, 125.6 and 107.9 messages per second before against 111.1, 134.4
// and 138.4 after, the stored candidates and inbox entries the same. At such
// a load the stores set the pace: a store took 18 to 21 ms of a worker, so
// the three workers alone allow about 150 messages per second, and the
// session thread waited 7 to 8 s of 11 to 13 for one to be free.
// The session made 46 objects a letter, most of them in the stores (the
// candidate, its skills and periods, their parameter lists), and each looked
// its class up in the registry file. With the classes' entry points kept per
// thread while the file is unchanged (one stat() an object) and the
// converted texts and attached files read at once instead of byte by byte,
// on a machine shared with other builds (load 15 to 23, 17 December 2026),
// five rounds alternated with the code before: medians of 11,634, 9,435,
// 9,642, 12,039 and 14,153 ms before against 10,136, 9,311, 8,629, 9,956 and
// 10,514 after (86 against 100 messages per second, medians of the rounds),
// the stored candidates and inbox entries the same. At that load the session
// thread of a 6 to 10 s session waited 2 to 4.4 s for a free store worker,
// 1 to 2.6 s for the next message read, and examined messages for 1.6 to
// 2.5 s (0.4 to 0.7 of it waiting for conversions); a store worker spent
// about a sixth of its time on the processor, the rest waiting for the
// database. Five store workers cut the wait for a free one to 1.4 to 2.2 s
// but left the session waiting that much longer for the mailbox's reader.
// A store then borrowed a pooled session for its duplicate check and
// another for its save, each reset when returned, and an inbox entry's save
// was a transaction of four round trips (BEGIN, the entry, its file,
// COMMIT). With one session per store and the entry saved with its file in
// one call, a store makes two round trips and one reset (1,310 resets a
// session against 2,310). Five rounds alternated with the code before (load
// 5 to 13, 17 December 2026), the time a store worker took per store:
// 10.6/9.1, 12.0/8.6, 8.2/6.3, 8.7/8.1 and 7.3/6.5 ms before/after (an
// inbox entry's 6 to 11 ms before, 4 to 6 after), so that the three workers
// alone take a median of 345 messages per second before and 370 after; the
// session's medians 144/148, 125/171, 195/221, 203/163 and 202/240 messages
// per second, the stored candidates and inbox entries the same. At that load
// the workers are busy half the session: what holds it is the session
// thread's own waits. Of a candidate's store of 7 to 10 ms, the database
// runs msp_IUCandidateAll for 4.5 to 5.5 ms; in it the triggers that raise a
// candidate's version when its periods or skills are inserted scan the
// candidate table (0.35 ms each), planned while the benchmark's tables were
// empty.
// The thread reading the mailbox, timed per step (load 17 to 24, 17 December
// 2026, sessions of 7.3 to 8.3 s): fetching 2.4 to 3.1 s (the MIME parse
// 0.2 of it), sending the deletions 1.6 to 2.3 s (a round trip each),
// making each message's attachments folder 0.5 to 1.2 s, saving the
// attachments 0.45 s, the conversion begun 0.3 to 0.4 s, idle 0.75 to 1.4 s
// with nine messages waiting. The session thread spent 2 s removing the
// folders of the messages done: on this machine's ext4 removing a folder
// takes 2 to 3 ms (it frees the folder's block), emptying one microseconds
// a file. With the folders emptied and given to later messages, the
// mailbox read ahead by the bytes of the messages waiting (4 MiB, at most
// 64) instead of nine of them, a message the session waits for read before
// the deletions asked for, and each message read prepared (its recipients
// read, its conversion begun) on a second thread while the first reads the
// next: three rounds alternated with the code before (load 15 to 18, 17
// December 2026), before/after in ms: 7,088/4,615, 8,039/5,425 and
// 7,536/5,711 (medians of the rounds 7,536 and 5,425: 133 against 184
// messages per second), the stored candidates, their files, skills,
// periods and keys and the inbox entries the same (only the times of the
// stores differ); three more rounds (load 10.5 to 12.3): 8,464/5,124,
// 4,685/4,430 and 5,219/3,196 (medians 5,219 and 4,430: 192 against 226
// messages per second). Of a session of 7.3 to 8.3 s then (load 13 to 18), the
// reading thread fetches for 2.9 to 3.2 s and sends deletions for 1.9 to
// 2.3 s, the round trips to the mail server, which libcurl makes one at a
// time; the session thread waits 2.3 to 4.3 s for a store to be free,
// 0.3 to 2.5 s for the next message and examines messages for 1.4 to 1.8 s.
// At a load of 8.5 the first round had gone the other way (3,265 before
// against 3,937 ms after, without the second thread): at such loads the
// reading thread alone sets the pace (it was busy 2.8 s of a 3 s session,
// 1.5 of them fetching and 0.65 deleting).
// The stores then no longer set the pace. A store that cannot begin yet
// (one of the same applicant before it) waiting in order while the session
// reads on, three rounds alternated with the code before (load 9 to 10.6,
// 17 December 2026): medians of 4,042/4,379, 5,112/4,681 and 4,352/4,570 ms
// before/after; with five store workers besides (load 4.5 to 6.2):
// 2,424/2,240, 2,229/2,558 and 2,892/3,187. No gain: neither was kept. At a
// load of 6 to 7.5, timed per step, a session of 3.2 to 4.2 s: the reading
// thread fetched for 1.6 to 2.1 s, read the fields and saved the
// attachments for 0.36 to 0.5, sent the deletions for 0.66 to 1.07 (0.7 to
// 1.1 ms each) and was idle 0.01 to 0.13 s; the session thread waited 0.8
// to 1.4 s for the next message, 1.0 to 1.6 s for a free store worker and
// examined messages for 0.8 to 1.05 s. The three store workers were busy
// 5.5 to 7.3 s of it (5.5 to 7.3 ms a store), so that they alone allow
// about 410 to 550 messages per second; the mail component alone reads the
// mailbox at 1,080 to 1,290 messages per second (load 5.7 to 6.3), its
// deletions aside. The database's time per store (pg_stat_statements, load
// 8): msp_IUCandidateAll 3.35 ms (the skills' insert 0.84 and the periods'
// 0.5, each with its trigger's update of the candidate 0.26, the new row
// 0.51, its file 0.39), the duplicate check 0.24; an inbox entry's
// msp_IUInboxAll 1.5 ms (its message file 1.14) and the sender's bound
// 0.53. The triggers' updates scan the candidate table because their plans
// are made once a connection while the benchmark's table is empty (their
// cost grows with the session); with autovacuum on, as in a real database,
// ANALYZE makes them plan anew. libcurl sends POP3 commands one at a time,
// each waiting for its answer, and offers no way to pipeline them: sending
// the deletions later, at the end or in batches, would move the same round
// trips, not save them. What pipelined deletions could give at most: with
// none sent at all (a trial, not kept), three rounds alternated with the
// code before (load 6 to 8.8): medians of 2,823/2,334, 3,514/3,667 and
// 3,417/2,989 ms, about an eighth, QUIT's expunge of the messages included.
// With libcurl only connecting and logging in (CONNECT_ONLY) and the
// commands sent and their answers read on that connection by the mail
// component, each DELE sent without waiting when the server lists
// PIPELINING (Dovecot does) and its answer read with the next command's:
// deleting the 1,000 letters with the mail component alone and QUIT
// (DeleteRealisticMailbox, load 7.3 to 7.5, 17 December 2026), medians of
// 249, 285 and 221 ms before against 48, 41 and 49 after, 70 to 90 ms of
// processor time against 4 to 6; reading them without deleting
// (ReadRealisticMailbox, load 7.3 to 7.9), 1,962, 1,983 and 1,674 ms
// against 1,875, 1,582 and 1,569. The realistic session, seven rounds of
// three alternated with the code before (load 6.7 to 11.8): medians of
// 3,837/3,227, 3,111/2,752, 3,568/3,295, 2,840/2,641, 3,081/2,478,
// 2,565/2,680 and 3,794/3,350 ms before/after (medians of the rounds 3,111
// against 2,752 ms: 321 against 363 messages per second), 726 candidates
// and 274 inbox entries in every session.
// RETR is still one round trip a message: the component learns which
// message is read next only when it is asked for it (the session skips
// those it keeps unread), so that sending it ahead would take a word from
// the session of what it reads next.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "DovecotServer.h"
#include "MailTestSupport.h"
#include "RatioReporter.h"
#include "RealisticInputs.h"
#include "TestCertificate.h"
#include "TestMessages.h"
#include "common/PasswordScramble.h"
#include "mail/KVmail.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/ServerEngine.h"
#include "server/engine/ServerSettings.h"

namespace {

const int kMessages = bench_size::Pick(1000, 9);

struct Shape {
  const char* resume;
  const char* email;
};
// The parser's test resumes and the address each one gives.
constexpr Shape kShapes[] = {
    {"01_chronological", "john.smith@example.com"},     {"02_functional", "mary.johnson@example.org"},
    {"04_last_name_first", "maria.garcia@example.com"}, {"06_contractor", "wei.zhang@example.com"},
    {"07_overlap", "linda.park@example.com"},           {"08_international", "ahmed.rahman@example.de"},
    {"11_green_card", "peter.ivanov@example.com"},      {"13_desired_salary", "jim.oconnor@example.com"},
    {"15_academic", "thomas.berg@example.edu"},
};

std::unique_ptr<BenchWorld> g_world;
std::unique_ptr<TemporaryFolder> g_folder;
std::unique_ptr<TestCertificate> g_certificate;
std::unique_ptr<DovecotServer> g_dovecot;
std::vector<std::string> g_messages;
std::vector<std::string> g_realistic;
int g_mailbox = 0;

// One applicant per message; the attachment kinds take turns.
std::vector<std::string> MixedMessages() {
  std::vector<std::string> messages;
  for (int i = 0; i < kMessages; ++i) {
    const Shape& shape = kShapes[i % std::size(kShapes)];
    const std::string email = "applicant" + std::to_string(i) + "@bench.example";
    const std::string text = WithApplicant(ResumeText(shape.resume), shape.email, email);
    TestMessage message;
    message.from = email;
    message.subject = "Resume " + std::to_string(i);
    message.date = MessageDate(i);
    switch (i % 3) {
      case 0:
        message.attachments.push_back({"resume.txt", text});
        break;
      case 1:
        message.attachments.push_back({"resume.htm", AsHtml(text)});
        break;
      default:
        message.attachments.push_back({"resume.rtf", AsRtf(text)});
        break;
    }
    messages.push_back(message.Text());
  }
  return messages;
}

// The realistic letters: those made for the benchmark, else one around each
// document of the committed corpus, from an applicant of its own.
std::vector<std::string> RealisticMessages(const RealisticInputs& inputs) {
  std::vector<std::string> letters = inputs.Letters();
  if (!letters.empty()) return letters;
  int n = 0;
  for (const std::filesystem::path& document : inputs.Documents()) {
    TestMessage message;
    message.from = "\"Applicant " + std::to_string(n) + "\" <applicant" + std::to_string(n) + "@world.example>";
    message.subject = "Application: " + document.parent_path().filename().string();
    message.date = MessageDate(n++);
    message.letter =
        "Dear Hiring Manager,\n\nPlease consider me for the opening; my resume is attached.\n\nBest regards";
    message.attachments.push_back({document.filename().string(), ReadFile(document.string())});
    letters.push_back(message.Text());
  }
  return letters;
}

// A new mailbox holding the messages.
std::string FilledMailbox(const std::vector<std::string>& messages = g_messages) {
  std::string user = "bench" + std::to_string(++g_mailbox);
  g_dovecot->Deliver(user, messages);
  return user;
}

// Times the engine's first session and checks what it stored.
class SessionSink : public IEngineSink {
 public:
  void OnLine(const ActivityLine& line) override {
    std::lock_guard lock(mutex_);
    if (line.text.find("Start E-mail sesion") != std::string::npos) started_ = Clock::now();
    if (line.text.find("Database > Resume (added: ") != std::string::npos) summary_ = line.text;
    if (line.text.find("Total received: ") != std::string::npos) received_ = line.text;
  }
  void OnProgress(const engine::Progress& progress) override {
    if (progress.step != engine::BarStep::kIdle) return;
    std::lock_guard lock(mutex_);
    ended_ = Clock::now(), sessionEnded_ = true;
    changed_.notify_all();
  }
  void OnExitPoint() override {
    std::lock_guard lock(mutex_);
    exited_ = true;
    changed_.notify_all();
  }
  bool Confirm(const std::string&) override { return true; }

  double WaitForSessionSeconds() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return sessionEnded_; });
    return std::chrono::duration<double>(ended_ - started_).count();
  }
  void WaitForExit() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return exited_; });
  }
  std::string Summary() {
    std::lock_guard lock(mutex_);
    return summary_;
  }
  std::string Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::mutex mutex_;
  std::condition_variable changed_;
  Clock::time_point started_, ended_;
  bool sessionEnded_ = false;
  bool exited_ = false;
  std::string summary_;
  std::string received_;
};

void ReadMailboxOf(benchmark::State& state, const std::vector<std::string>& messages) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string user = FilledMailbox(messages);
    TemporaryFolder attachments;
    state.ResumeTiming();
    ComPtr<IMailPop> pop;
    if (FAILED(CreateInstance(CLSID_MailPopObj, &pop)) ||
        FAILED(pop->Connect(Bstr("localhost"), Bstr(user), Bstr(DovecotServer::kPassword),
                            PortArg(g_dovecot->pop3Port()))) ||
        FAILED(pop->GetMsgList()) || FAILED(pop->SetAttachDir(Bstr(attachments.path())))) {
      state.SkipWithError(LastErrorText().c_str());
      return;
    }
    for (SHORT i = 0; i < static_cast<SHORT>(messages.size()); ++i) {
      if (FAILED(pop->Retrieve(i)) || FAILED(pop->ParseResult())) {
        state.SkipWithError(LastErrorText().c_str());
        break;
      }
    }
    pop->Close();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(messages.size()));
}

// Marks every message of the realistic mailbox deleted, and QUIT removes them:
// the mailbox reader's share of a session that deletes what it handled.
void DeleteRealisticMailbox(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string user = FilledMailbox(g_realistic);
    ComPtr<IMailPop> pop;
    if (FAILED(CreateInstance(CLSID_MailPopObj, &pop)) ||
        FAILED(pop->Connect(Bstr("localhost"), Bstr(user), Bstr(DovecotServer::kPassword),
                            PortArg(g_dovecot->pop3Port()))) ||
        FAILED(pop->GetMsgList())) {
      state.SkipWithError(LastErrorText().c_str());
      return;
    }
    state.ResumeTiming();
    for (SHORT i = 0; i < static_cast<SHORT>(g_realistic.size()); ++i) {
      if (FAILED(pop->Delete(i))) {
        state.SkipWithError(LastErrorText().c_str());
        break;
      }
    }
    if (FAILED(pop->Close())) state.SkipWithError(LastErrorText().c_str());
    state.PauseTiming();
    if (g_dovecot->StoredCount(user) != 0) state.SkipWithError("messages left in the mailbox");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(g_realistic.size()));
}

void ReadMailbox(benchmark::State& state) { ReadMailboxOf(state, g_messages); }
void ReadRealisticMailbox(benchmark::State& state) { ReadMailboxOf(state, g_realistic); }

// One e-mail session over a new mailbox of the messages, into an empty
// database; the seconds it took.
double RunSession(const std::vector<std::string>& messages, SessionSink& sink) {
  g_world->Sql("TRUNCATE candidate, inbox CASCADE; DELETE FROM project");
  const std::string user = FilledMailbox(messages);
  g_world->Sql(
      "WITH p AS (INSERT INTO project (name, status) VALUES ('Bench', 0) RETURNING id) "
      "INSERT INTO project_mailbox (project_id, email, pop_server, pop_login, pop_password, pop_port) "
      "SELECT id, 'jobs@agency.example', 'localhost', '" +
      user + "', '" + ScramblePassword(DovecotServer::kPassword) + "', " +
      std::to_string(PortArg(g_dovecot->pop3Port())) + " FROM p");
  TemporaryFolder home;
  CServerSettings settings(home.path());
  settings.SetAutoReplyText("Thank you for your resume.");
  CServerEngine engine(home.path(), sink, nullptr);
  engine.SetPeriods(std::chrono::hours(1), std::chrono::hours(1));
  engine.Open();
  const double seconds = sink.WaitForSessionSeconds();
  engine.OnExit();
  sink.WaitForExit();
  return seconds;
}

void SessionIntoDatabase(benchmark::State& state) {
  for (auto _ : state) {
    SessionSink sink;
    const double seconds = RunSession(g_messages, sink);
    const std::string expected = "Database > Resume (added: " + std::to_string(kMessages) + ", updated: 0)";
    if (sink.Summary().rfind(expected, 0) != 0) state.SkipWithError(("unexpected summary: " + sink.Summary()).c_str());
    state.SetIterationTime(seconds);
    state.counters["messages_per_second"] = kMessages / seconds;
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}

// The number after `label` in the line, or -1.
int CountAfter(const std::string& line, const std::string& label) {
  const std::size_t at = line.find(label);
  int count = -1;
  if (at != std::string::npos) std::sscanf(line.c_str() + at + label.size(), "%d", &count);
  return count;
}

// Every letter must be received; what became of them is counted (an applicant
// of the corpus sends more than one of its documents, so some are updates).
void RealisticSessionIntoDatabase(benchmark::State& state) {
  const auto letters = static_cast<int>(g_realistic.size());
  for (auto _ : state) {
    SessionSink sink;
    const double seconds = RunSession(g_realistic, sink);
    if (CountAfter(sink.Received(), "Total received: ") != letters)
      state.SkipWithError(("not every letter was received: " + sink.Received()).c_str());
    const std::string summary = sink.Summary();
    state.SetIterationTime(seconds);
    state.counters["messages_per_second"] = letters / seconds;
    state.counters["added"] = CountAfter(summary, "(added: ");
    state.counters["updated"] = CountAfter(summary, "updated: ");
    state.counters["inbox"] = CountAfter(summary, "Added to Inbox: ");
    state.counters["transaction_errors"] = CountAfter(summary, "Transaction Errors: ");
  }
  state.SetItemsProcessed(state.iterations() * letters);
}

BENCHMARK(ReadMailbox)->Iterations(1)->Repetitions(bench_size::Pick(3, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRealisticMailbox)->Iterations(1)->Repetitions(bench_size::Pick(3, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteRealisticMailbox)->Iterations(1)->Repetitions(bench_size::Pick(3, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(SessionIntoDatabase)
    ->Iterations(1)
    ->Repetitions(bench_size::Pick(3, 1))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RealisticSessionIntoDatabase)
    ->Iterations(1)
    ->Repetitions(bench_size::Pick(3, 1))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  g_world = std::make_unique<BenchWorld>(
      std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH, KVPARSING_PATH, KVCONVERT_PATH, KVMAIL_PATH});
  g_folder = std::make_unique<TemporaryFolder>("kvmail", TemporaryFolder::Access::OthersMayRead);
  g_certificate = std::make_unique<TestCertificate>(g_folder->path());
  g_dovecot = std::make_unique<DovecotServer>(g_folder->path(), *g_certificate);
  setenv("SSL_CERT_FILE", g_certificate->certificate.c_str(), 1);
  g_messages = MixedMessages();
  const RealisticInputs realistic = RealisticInputs::FromEnvironment();
  g_realistic = RealisticMessages(realistic);
  if (g_realistic.empty()) std::abort();
  std::printf("Realistic mailbox: %zu letters from %s\n", g_realistic.size(), realistic.Description().c_str());
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("ReadMailbox/iterations:1/repeats:3",
                         {{"ReadRealisticMailbox/iterations:1/repeats:3", "ReadMailbox/iterations:1/repeats:3"},
                          {"RealisticSessionIntoDatabase/iterations:1/repeats:3/manual_time",
                           "SessionIntoDatabase/iterations:1/repeats:3/manual_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_dovecot.reset();
  g_world.reset();
  return 0;
}
