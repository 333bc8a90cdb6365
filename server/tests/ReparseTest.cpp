// Reference tables changed between two sessions: the session reloads the
// changed table into its parser, and the database reparse parses the stored
// resumes again, keeping every field a recruiter corrected by hand. A
// candidate the database refuses to save is counted and its text filed in
// "Bad Resumes"; a parser that cannot be made again ends the reparse; a stop
// asked for during a reparse is asked first and finishes the candidate in hand.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "ServerWorld.h"
#include "parsing/KVParsing.h"
#include "registry/Registry.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/EngineState.h"
#include "server/engine/ServerSettings.h"

namespace {

constexpr engine::Progress kReparseEnd{engine::Bar::kReparse, engine::BarStep::kEnd};

class ReparseTest : public ServerWorld {
 protected:
  // A resume naming a skill no reference table knows yet, next to one they know.
  static TestMessage ResumeWithNewSkill(int n, const std::string& name, const std::string& email,
                                        const std::string& oldEmail, const std::string& knownSkill) {
    std::string text = WithApplicant(ResumeText(name), oldEmail, email);
    text.replace(text.find(knownSkill), knownSkill.size(), knownSkill + ", Zylophonics");
    TestMessage message;
    message.from = email;
    message.subject = "resume of " + email;
    message.date = MessageDate(n);
    message.attachments.push_back({"resume.txt", text});
    return message;
  }

  // `count` applicants' resumes stored by the engine's first session; then
  // the skills table changes, so that a reparse takes every one of them.
  std::unique_ptr<CServerEngine> EngineWithStoredResumes(int count) {
    const std::string user = User();
    AddProject("Reparse", "jobs@agency.example", user);
    Deliver(user, ApplicantResumes(count));
    auto engine = StartEngine();
    EXPECT_EQ(Count("SELECT count(*) FROM candidate"), count) << sink_.Dump();
    storedUntil_ = Scalar("SELECT max(date_record) FROM candidate");
    world_.Sql("INSERT INTO master_skill (name) VALUES ('Zylophonics')");
    return engine;
  }

  // The candidates the reparse has saved, by their places in the order it
  // takes them (their ids'), from 0.
  std::vector<std::string> Reparsed() {
    return Column(
        "SELECT place FROM (SELECT row_number() OVER (ORDER BY id) - 1 AS place, date_record "
        "FROM candidate) c WHERE date_record > '" +
        storedUntil_ + "' ORDER BY place");
  }
  std::string CandidateAt(int place, const std::string& column) {
    return Scalar("SELECT " + column + " FROM candidate ORDER BY id OFFSET " + std::to_string(place) + " LIMIT 1");
  }

  // The reparse's own lines with their kinds, from its first on.
  std::vector<std::pair<int, std::string>> ReparseLines() {
    std::vector<std::pair<int, std::string>> lines;
    for (auto& line : sink_.LinesWith("Reparsing"))
      if (line.second.rfind("Reparsing", 0) == 0) lines.push_back(std::move(line));
    return lines;
  }

  // The "Bad Resumes" files, name and text, in the order of the error count
  // that follows the time of day ("HHMMSS") in their names.
  std::vector<std::pair<std::string, std::string>> BadResumes() {
    std::vector<std::pair<std::string, std::string>> files;
    const std::filesystem::path folder = programFolder_ + "/Bad Resumes";
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      files.emplace_back(entry.path().filename().string(), text.str());
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.first.substr(6) < b.first.substr(6); });
    return files;
  }

  std::string storedUntil_;

  std::string SkillsOf(const std::string& email) {
    return Scalar(
        "SELECT count(*) FILTER (WHERE s.skill = 'Zylophonics') || '/' || count(*) FROM candidate_skill s "
        "JOIN candidate c ON c.id = s.candidate_id WHERE c.email = '" +
        email + "'");
  }
};

TEST_F(ReparseTest, ChangedSkillsAreReloadedAndStoredResumesReparsedKeepingHandCorrections) {
  const std::string user = User();
  AddProject("Reparse", "jobs@agency.example", user);
  Deliver(user, {ResumeWithNewSkill(1, "01_chronological", "first@example.com", "john.smith@example.com", "Linux")});
  auto engine = StartEngine();
  ASSERT_EQ(Count("SELECT count(*) FROM candidate"), 1) << sink_.Dump();
  EXPECT_EQ(SkillsOf("first@example.com").substr(0, 2), "0/");
  // A recruiter corrects location and experience by hand, and works with the candidate.
  world_.Sql(
      "UPDATE candidate SET manual = 16 | 1024, location = 'Hand-set town', r_state = 'ZZ', "
      "total_experience = 99, job_title = 'Hand-set title', blacklist = 1, employment_states = 'QQ'");
  const std::string before = Scalar("SELECT date_record FROM candidate");

  world_.Sql("INSERT INTO master_skill (name) VALUES ('Zylophonics')");
  Deliver(user, {ResumeWithNewSkill(2, "02_functional", "second@example.com", "mary.johnson@example.org", "Excel")});
  RunSession(*engine);
  ASSERT_TRUE(sink_.WaitForText("Reparsing engine > Reparsing complete. Errors found: 0")) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Database > The information on the Skills table has been changed in a database. "
                            "Reloading Skills table..."),
            1);
  EXPECT_EQ(sink_.CountText("Reparsing engine > Starting reparsing session for all database. Reparsing 1 resumes."), 1)
      << sink_.Dump();

  // The parser of the session knows the new skill, and so does the reparse.
  EXPECT_EQ(SkillsOf("second@example.com").substr(0, 2), "1/") << sink_.Dump();
  EXPECT_EQ(SkillsOf("first@example.com").substr(0, 2), "1/") << sink_.Dump();
  EXPECT_EQ(Column("SELECT concat_ws('|', location, r_state, total_experience, job_title, blacklist, manual, "
                   "employment_states <> 'QQ', date_record > '" +
                   before +
                   "') FROM candidate "
                   "WHERE email = 'first@example.com'"),
            std::vector<std::string>{"Hand-set town|ZZ|99|Hand-set title|1|1040|t|t"});
  // Two jobs back to back: no gap between them.
  EXPECT_EQ(Count("SELECT count(*) FROM employment e JOIN candidate c ON c.id = e.candidate_id "
                  "WHERE c.email = 'first@example.com'"),
            2);
  Exit(engine);
}

TEST_F(ReparseTest, TableReloadedWithoutReparseWhenItsSettingIsCleared) {
  const std::string user = User();
  AddProject("No reparse", "jobs@agency.example", user);
  CServerSettings(programFolder_).SetReparsingBySkills(0);
  auto engine = StartEngine();
  world_.Sql("INSERT INTO master_skill (name) VALUES ('Zylophonics')");
  RunSession(*engine);
  EXPECT_EQ(sink_.CountText("Reloading Skills table..."), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Reparsing engine >"), 0) << sink_.Dump();
  // A change within the margin is no change: the next session reloads nothing.
  RunSession(*engine);
  EXPECT_EQ(sink_.CountText("Reloading Skills table..."), 1) << sink_.Dump();

  // The command runs the reparse whatever the settings say.
  engine->OnDbReparse();
  ASSERT_TRUE(sink_.WaitForText("Reparsing engine > Nothing to reparse")) << sink_.Dump();
  Exit(engine);
}

// The database refuses to save the first two of three reparsed candidates.
// Each refusal is counted, told in red and its text filed in "Bad Resumes";
// a refusal that says "Unexpected" has the parser replaced by a new one.
// When no new parser can be made, the reparse ends at once.
struct FailureCase {
  const char* label;
  bool parserLost;  // the parser's library is no longer registered once the reparse has begun
  std::vector<std::pair<int, std::string>> linesAfterLoading;  // a refusal's line: the database's text
  std::vector<std::string> reparsed;
  std::vector<int> filedFor;  // whose text each bad resume file holds, in the error count's order
  int steps;                  // of the reparse bar
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.label; }

constexpr const char* kUnexpected = "Unexpected error in the saving of the first candidate";
constexpr const char* kHeld = "the second candidate is held by another save";

const FailureCase kFailureCases[] = {
    {"the reparse goes on after each failure",
     false,
     {{engine::kLineRed, kUnexpected},
      {engine::kLineDefault, "Reparsing engine > Reloading parsing data"},
      {engine::kLineRed, kHeld},
      {engine::kLineDefault, "Reparsing engine > Reparsing complete. Errors found: 2"}},
     {"2"},
     {0, 1},
     3},
    {"no new parser ends the reparse",
     true,
     {{engine::kLineRed, kUnexpected},
      {engine::kLineDefault, "Reparsing engine > Reloading parsing data"},
      {engine::kLineRed, "Reparsing > Because critical error is found, reparsing will be terminated"},
      {engine::kLineRed, "Reparsing engine > Critical internal parser error. Reparsing aborted"}},
     {},
     {0},
     1},
};

class ReparseFailureTest : public ReparseTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReparseFailureTest, FailuresAreCountedAndFiled) {
  const FailureCase& c = GetParam();
  auto engine = EngineWithStoredResumes(3);
  world_.Sql("CREATE FUNCTION refuse_saves() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF OLD.id = " +
             CandidateAt(0, "id") + " THEN RAISE EXCEPTION '" + kUnexpected +
             "'; END IF; IF OLD.id = " + CandidateAt(1, "id") + " THEN RAISE EXCEPTION '" + kHeld +
             "'; END IF; RETURN NEW; END $$; "
             "CREATE TRIGGER refuse_saves BEFORE UPDATE ON candidate FOR EACH ROW EXECUTE FUNCTION refuse_saves()");
  if (c.parserLost) {
    // Once the reparse has made its parser, the parser's library goes away.
    sink_.SetHook([](const EngineReport& report) {
      if (report.text != "Reparsing engine > Loading data from the database...") return;
      auto server = registry::Key::Open(registry::Root::ClassesRoot,
                                        "CLSID\\" + CLSID_ParsingsObj.ToString() + "\\InprocServer32");
      ASSERT_TRUE(server);
      server->DeleteValue("");
    });
  }
  engine->OnDbReparse();
  ASSERT_TRUE(sink_.WaitForText(c.linesAfterLoading.back().second)) << sink_.Dump();
  ASSERT_TRUE(sink_.WaitForProgress(kReparseEnd, 1)) << sink_.Dump();
  sink_.SetHook(nullptr);

  std::vector<std::pair<int, std::string>> lines = ReparseLines();
  const std::pair<int, std::string> loading{engine::kLineDefault,
                                            "Reparsing engine > Loading data from the database..."};
  auto after = std::find(lines.begin(), lines.end(), loading);
  ASSERT_NE(after, lines.end()) << sink_.Dump();
  lines.erase(lines.begin(), after + 1);
  ASSERT_EQ(lines.size(), c.linesAfterLoading.size()) << sink_.Dump();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& [kind, text] = c.linesAfterLoading[i];
    EXPECT_EQ(lines[i].first, kind) << lines[i].second;
    if (text.rfind("Reparsing", 0) == 0) {
      EXPECT_EQ(lines[i].second, text);
    } else {
      // A refusal: the failing object's source and the database's text.
      EXPECT_EQ(lines[i].second.rfind("Reparsing engine > Source = ", 0), 0u) << lines[i].second;
      EXPECT_NE(lines[i].second.find(text), std::string::npos) << lines[i].second;
    }
  }
  std::vector<engine::Progress> bar{{engine::Bar::kReparse, engine::BarStep::kStart, 3}};
  bar.insert(bar.end(), c.steps, {engine::Bar::kReparse, engine::BarStep::kStep});
  bar.push_back(kReparseEnd);
  EXPECT_EQ(sink_.ProgressOf(engine::Bar::kReparse), bar);
  EXPECT_EQ(Reparsed(), c.reparsed);

  // "<time of day><error count>.txt", holding the text the parser was given.
  std::vector<std::pair<std::string, std::string>> files = BadResumes();
  ASSERT_EQ(files.size(), c.filedFor.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_TRUE(std::regex_match(files[i].first,
                                 std::regex("[0-2][0-9][0-5][0-9][0-5][0-9]" + std::to_string(i + 1) + "\\.txt")))
        << files[i].first;
    EXPECT_EQ(files[i].second, CandidateAt(c.filedFor[i], "attach_text"));
  }
  Exit(engine);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReparseFailureTest, ::testing::ValuesIn(kFailureCases));

// Which change of the reference tables makes a reparse: a change counts
// when it is later than the reparse reference (table 14) by more than the
// margin of 0.0002 day (17.28 s), a change of the countries by any amount.
struct PlanCase {
  const char* label;
  int table;         // the table whose date moves
  int secondsLater;  // its date after the reference's
  bool parsedSince;  // the stored candidate was parsed after the change
  bool reparses;
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.label; }

const PlanCase kPlanCases[] = {
    {"no table changed", 1, 0, false, false},
    {"countries two seconds after the reference", 2, 2, false, true},
    {"states two seconds after the reference", 8, 2, false, false},
    {"states a minute after the reference", 8, 60, false, true},
    {"skills two seconds after the reference", 1, 2, false, false},
    {"first names a minute after the reference", 13, 60, false, true},
    {"skills a minute after, the candidate parsed since", 1, 60, true, false},
};

class ReparsePlanTest : public ReparseTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(ReparsePlanTest, ChangesBeyondTheMarginReparse) {
  const PlanCase& c = GetParam();
  auto engine = EngineWithStoredResumes(1);
  world_.Sql("UPDATE last_modify SET modified = '2020-01-01 00:00:00'");
  world_.Sql("UPDATE last_modify SET modified = modified + interval '" + std::to_string(c.secondsLater) +
             " seconds' WHERE table_id = " + std::to_string(c.table));
  world_.Sql(std::string("UPDATE candidate SET date_record = ") + (c.parsedSince ? "'2020-01-02'" : "'2019-12-01'"));
  engine->OnDbReparse();
  const std::string last =
      c.reparses ? "Reparsing engine > Reparsing complete. Errors found: 0" : "Reparsing engine > Nothing to reparse";
  ASSERT_TRUE(sink_.WaitForText(last)) << sink_.Dump();
  if (c.reparses) {
    ASSERT_TRUE(sink_.WaitForProgress(kReparseEnd, 1)) << sink_.Dump();
  }
  using Lines = std::vector<std::pair<int, std::string>>;
  const Lines expected =
      c.reparses ? Lines{{engine::kLineDefault, "Reparsing engine > Checking for database changes..."},
                         {engine::kLineDefault,
                          "Reparsing engine > Starting reparsing session for all database. Reparsing 1 resumes."},
                         {engine::kLineDefault, "Reparsing engine > Loading data from the database..."},
                         {engine::kLineDefault, last}}
                 : Lines{{engine::kLineDefault, "Reparsing engine > Checking for database changes..."},
                         {engine::kLineBlue, last}};
  EXPECT_EQ(ReparseLines(), expected) << sink_.Dump();
  EXPECT_EQ(sink_.ProgressOf(engine::Bar::kReparse).size(), c.reparses ? 3u : 0u);
  Exit(engine);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReparsePlanTest, ::testing::ValuesIn(kPlanCases));

// Stop Server and Exit while a reparse of three candidates runs: the question
// names the reparse; Yes lets the candidate in hand be finished, writes the
// summary and stops the engine (and exits after Exit); No leaves the reparse
// running and cancels the exit asked for.
struct StopCase {
  const char* label;
  bool exit;  // the Exit command rather than Stop Server
  bool yes;
  std::vector<std::string> reparsed;
  int state;  // once the reparse and the stop are over
  int exitPoints;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.label; }

const StopCase kStopCases[] = {
    {"Stop, Yes: the candidate in hand is finished", false, true, {"0"}, engine::kStateStopped, 0},
    {"Stop, No: the reparse goes on", false, false, {"0", "1", "2"}, engine::kStateStarted, 0},
    {"Exit, Yes: the engine stops and exits", true, true, {"0"}, engine::kStateStopped, 1},
    {"Exit, No: the exit is cancelled", true, false, {"0", "1", "2"}, engine::kStateStarted, 0},
};

class ReparseStopTest : public ReparseTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ReparseStopTest, StopQuestionNamesTheReparse) {
  const StopCase& c = GetParam();
  auto engine = EngineWithStoredResumes(3);
  sink_.AnswerQuestions(c.yes);
  CServerEngine* running = engine.get();
  auto afterAnswer = std::make_shared<std::optional<CEngineState::Snapshot>>();
  sink_.SetHook([running, afterAnswer, c](const EngineReport& report) {
    if (report.progress != engine::Progress{engine::Bar::kReparse, engine::BarStep::kStep} || *afterAnswer) return;
    if (c.exit)
      running->OnExit();
    else
      running->OnStopServer();
    *afterAnswer = running->Context().State().Values();
  });
  const int exitPoints = sink_.CountExitPoints();
  engine->OnDbReparse();
  if (c.exitPoints > 0) {
    ASSERT_TRUE(sink_.WaitForExitPoint(exitPoints + c.exitPoints)) << sink_.Dump();
  } else if (c.state == engine::kStateStopped) {
    ASSERT_TRUE(sink_.WaitForText("Engine > Server engine is stopped")) << sink_.Dump();
  }
  ASSERT_TRUE(sink_.WaitForText("Reparsing engine > Reparsing complete. Errors found: 0")) << sink_.Dump();
  for (int tries = 0; tries < 600 && engine->Context().State().Values().reparsing; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  sink_.SetHook(nullptr);

  EXPECT_EQ(sink_.Questions(), std::vector<std::string>{"Do you really want to stop reparsing?"});
  ASSERT_TRUE(afterAnswer->has_value());
  EXPECT_EQ((*afterAnswer)->abort, c.yes);
  EXPECT_EQ((*afterAnswer)->exitRequested, c.exit && c.yes);
  EXPECT_EQ(sink_.CountText("Engine > Please wait for complete reparsing"), c.yes ? 1 : 0);
  EXPECT_EQ(Reparsed(), c.reparsed);
  EXPECT_EQ(engine->State(), c.state);
  EXPECT_EQ(sink_.CountExitPoints() - exitPoints, c.exitPoints);
  if (c.exitPoints == 0) Exit(engine);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReparseStopTest, ::testing::ValuesIn(kStopCases));

// A stop while a session and the reparse it began both run asks one question
// for both, and each job finishes what it has in hand.
TEST_F(ReparseTest, AStopDuringASessionAndAReparseAsksOnceForBoth) {
  auto engine = EngineWithStoredResumes(2);
  Deliver(User(), {ApplicantResumes(3)[2]});
  std::promise<void> asked;
  std::shared_future<void> askedSeen = asked.get_future().share();
  std::once_flag askedOnce;
  CServerEngine* running = engine.get();
  // The reparse waits at its first line until the question is asked, so
  // that it still runs when the session's first message is in hand.
  sink_.SetHook([running, askedSeen, stopped = false](const EngineReport& report) mutable {
    if (report.text == "Reparsing engine > Checking for database changes...")
      askedSeen.wait_for(std::chrono::seconds(60));
    if (report.progress == kMailStep && !stopped) {
      stopped = true;
      running->OnStopServer();
    }
  });
  sink_.SetQuestionHook(
      [&asked, &askedOnce](const std::string&) { std::call_once(askedOnce, [&asked] { asked.set_value(); }); });
  engine->OnReceiveEmails();
  ASSERT_TRUE(sink_.WaitForText("Engine > Server engine is stopped")) << sink_.Dump();
  sink_.SetHook(nullptr);
  sink_.SetQuestionHook(nullptr);

  EXPECT_EQ(sink_.Questions(), std::vector<std::string>{"Do you really want to stop active sessions?"});
  EXPECT_EQ(sink_.CountText("Engine > Please wait while active connection is closing"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Engine > Please wait for complete reparsing"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Reparsing engine > Reparsing complete. Errors found: 0"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Resume (added: 1, updated: 0)"), 1) << sink_.Dump();
  Exit(engine);
}

}  // namespace
