// Reference tables changed between two sessions: the session reloads the
// changed table into its parser, and the database reparse parses the stored
// resumes again, keeping every field a recruiter corrected by hand.

#include "ServerWorld.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/ServerSettings.h"

namespace {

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
  EXPECT_EQ(Count("SELECT count(*) FROM employment e JOIN candidate c ON c.id = e.candidate_id "
                  "WHERE c.email = 'first@example.com'"),
            3);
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

}  // namespace
