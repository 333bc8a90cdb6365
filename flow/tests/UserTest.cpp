// Users: the logon check inside the database, passwords that are never
// handed out, the saving rules, the administrator count and the recruiter
// report.

#include "ProjectWorld.h"
#include "common/PasswordScramble.h"

namespace {

// Each test puts user records into a users collection, saves them by index and checks the result
// through a fresh load, a logon or plain SQL on the test database. SaveUser covers the saving half
// and returns the same object it saved, so the new Id can be read from it. LogOn covers the
// checking half and turns the outcome of GetCurrent into a login or "-". The database also holds
// an administrator, "tester", who appears in the expected lists and counts. Who is logged on
// decides what a load returns and which saves are accepted, so several tests switch the user
// between steps.
class UserTest : public ProjectWorld {
 protected:
  // A user saved through the users collection; a null password sets none.
  ComPtr<IUser> SaveUser(const std::string& login, const Bstr& password, LONG active = 1, SHORT level = 2) {
    auto users = Create<IUsers>(CLSID_UsersObj);
    auto user = Create<IUser>(CLSID_UserObj);
    user->put_New(1);
    user->put_Name(Bstr("First " + login));
    user->put_LastName(Bstr("Last"));
    user->put_Login(Bstr(login));
    // Null and empty differ here: a user saved with Bstr("") can log on with an empty password,
    // while one saved with Bstr() has no password and no logon succeeds.
    user->put_Pwd(password);
    user->put_Active(active);
    user->put_AccessLevel(level);
    // UpdateItem takes a position in the collection, so the record has to be added first; in a new
    // collection it stands at 0.
    users->Add(user.Get());
    EXPECT_EQ(users->UpdateItem(0), S_OK) << LastError();
    return user;
  }

  // The login of the user GetCurrent keeps, or "-" when it keeps none.
  std::string LogOn(const Bstr& login, const Bstr& password) {
    auto users = Create<IUsers>(CLSID_UsersObj);
    // A refused logon is not an error. GetCurrent still returns S_OK and the refusal shows only in
    // the empty collection, which is why the count is examined next.
    EXPECT_EQ(users->GetCurrent(login, password), S_OK) << LastError();
    // "several" equals no expected login, so a logon that matched more than one account fails the
    // comparing test instead of passing on its first record.
    if (CountOf(*users.Get()) != 1) return CountOf(*users.Get()) == 0 ? "-" : "several";
    auto user = At<IUser>(*users.Get(), 0);
    EXPECT_EQ(Get<LONG>(*user.Get(), &IRecordShape::get_Item), 0);
    EXPECT_TRUE(Get<Bstr>(*user.Get(), &IUser::get_PwdA).IsNull());  // never handed out
    return Text(*user.Get(), &IUser::get_Login);
  }
};

// Four accounts cover the states that matter: a normal one, an inactive one, one with an empty
// password and one with none. The cases then vary letter case and leading or trailing blanks,
// since a comparison that trims or folds case would let some of them in.
TEST_F(UserTest, LogonAcceptsOnlyTheExactLoginAndPasswordOfAnActiveUser) {
  SaveUser("ann", Bstr("Secret 1"));
  SaveUser("bob", Bstr("pw"), 0);
  SaveUser("carl", Bstr(""));
  SaveUser("dora", Bstr());
  struct Case {
    const char* login;
    const char* password;
    std::string found;
  };
  // carl and dora are both tried with an empty password and differ only in what was saved: "" lets
  // carl in, null keeps dora out. bob gives the right password and is refused because he was saved
  // with active 0.
  const Case cases[] = {
      {"ann", "Secret 1", "ann"},
      {"ann", "secret 1", "-"},
      {"ann", "Secret 1 ", "-"},
      {"ann", "Secret", "-"},
      {"Ann", "Secret 1", "-"},
      {"ann ", "Secret 1", "-"},
      {" ann", "Secret 1", "-"},
      {"nobody", "Secret 1", "-"},
      {"bob", "pw", "-"},
      {"carl", "", "carl"},
      {"carl", "x", "-"},
      {"dora", "", "-"},
      {"", "", "-"},
      {"ann", "", "-"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LogOn(Bstr(c.login), Bstr(c.password)), c.found) << c.login << '/' << c.password;
  EXPECT_EQ(LogOn(Bstr(), Bstr()), "-");
}

TEST_F(UserTest, ThePasswordIsStoredAsAHashAndNeverHandedOut) {
  auto ann = SaveUser("ann", Bstr("Secret 1"));
  std::string id = std::to_string(Get<LONG>(*ann.Get(), &IRecordShape::get_Id));
  std::string hash = world_.Scalar("SELECT password_hash FROM app_user WHERE id = " + id);
  EXPECT_EQ(hash.rfind("$2", 0), 0u) << hash;  // bcrypt
  EXPECT_EQ(hash.find("Secret 1"), std::string::npos);
  // crypt takes the stored hash as its salt argument, so hashing the right password again must
  // give the same string; PostgreSQL returns the true comparison as "t".
  EXPECT_EQ(world_.Scalar("SELECT crypt('Secret 1', password_hash) = password_hash FROM app_user WHERE id = " + id),
            "t");
  EXPECT_EQ(Text(*ann.Get(), &IUser::get_Pwd), "Secret 1");  // the save leaves the record as it was

  // No procedure that lists users returns the password or its hash.
  world_.Sql("INSERT INTO project (name, owner_id) VALUES ('P', " + id + ")");
  // The membership row puts ann into the two project lists queried below. Those queries use
  // (SELECT id FROM project) as a single value, so exactly one project may exist at that point.
  world_.Sql("INSERT INTO project_user (project_id, user_id) SELECT id, " + id + " FROM project");
  const std::string attempt = world_.Scalar("SELECT msp_LogonAttempt('ann')");
  // The attempt has to be checked with the right password before msp_LogonAnswer is queried below,
  // where ann's row is expected.
  world_.Scalar("SELECT msp_CheckAttempt('" + attempt + "', 'Secret 1')");
  const std::string lists[] = {"msp_SUsers()",
                               "msp_SUser(" + id + ")",
                               "msp_SUsers_some(7)",
                               "msp_LogonAnswer('" + attempt + "')",
                               "msp_SvSecurityLink((SELECT id FROM project))",
                               "msp_SUserProject((SELECT id FROM project))"};
  for (const auto& list : lists) {
    // Turning whole rows into JSON text searches every returned column, whatever its name, so a
    // column added later is covered too. coalesce gives an empty string for a list without rows.
    std::string rows = world_.Scalar("SELECT coalesce(string_agg(row_to_json(r)::text, ''), '') FROM " + list + " r");
    // Without this check an empty list would pass the two that follow. The quotes make it match
    // the complete value "ann" and not a part of a longer one.
    EXPECT_NE(rows.find("\"ann\""), std::string::npos) << list;
    EXPECT_EQ(rows.find(hash), std::string::npos) << list;
    EXPECT_EQ(rows.find("Secret 1"), std::string::npos) << list;
  }
  auto users = Create<IUsers>(CLSID_UsersObj);
  ASSERT_EQ(users->Init(), S_OK) << LastError();
  EXPECT_TRUE(Get<Bstr>(*At<IUser>(*users.Get(), 0).Get(), &IUser::get_PwdA).IsNull());
}

TEST_F(UserTest, ASaveKeepsThePasswordUnlessANewOneIsSet) {
  auto ann = SaveUser("ann", Bstr("Secret 1"));
  auto users = Create<IUsers>(CLSID_UsersObj);
  ASSERT_EQ(users->SelectCurrent(Get<LONG>(*ann.Get(), &IRecordShape::get_Id)), S_OK) << LastError();
  auto loaded = At<IUser>(*users.Get(), 0);
  loaded->put_LastName(Bstr("Married"));
  loaded->put_Edit(1);
  ASSERT_EQ(users->UpdateItem(0), S_OK) << LastError();
  // This check is itself a logon as ann, so the administrator has to be logged on again before the
  // password can be set below.
  EXPECT_EQ(LogOn(Bstr("ann"), Bstr("Secret 1")), "ann");
  // A successful save clears Edit, so each further change to the same record has to set it again.
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &IRecordShape::get_Edit), 0);

  // An administrator sets it from the users form (ann herself could not:
  // she changes hers with the current one).
  FlowTestEnvironment::LogOnKnownAdministratorAgain();
  loaded->put_Pwd(Bstr("Secret 2"));
  loaded->put_Edit(1);
  ASSERT_EQ(users->UpdateItem(0), S_OK) << LastError();
  EXPECT_EQ(LogOn(Bstr("ann"), Bstr("Secret 1")), "-");
  EXPECT_EQ(LogOn(Bstr("ann"), Bstr("Secret 2")), "ann");
  // One row with the new last name shows that both saves updated the existing account, and that
  // the save which set the password kept the earlier change.
  EXPECT_EQ(world_.Scalar("SELECT count(*) || ' ' || min(last_name) FROM app_user WHERE login = 'ann'"), "1 Married");
}

// Levels 0 to 2 are valid, so -1 and 3 are the nearest values outside. The refusal leaves New at 1
// and stores no row, so the same record still counts as unsaved.
TEST_F(UserTest, AnAccessLevelOutOfRangeIsRefused) {
  for (SHORT level : {-5, -1, 3, 100}) {
    auto users = Create<IUsers>(CLSID_UsersObj);
    auto user = Create<IUser>(CLSID_UserObj);
    user->put_New(1);
    user->put_Login(Bstr("eve"));
    user->put_AccessLevel(level);
    users->Add(user.Get());
    EXPECT_EQ(users->UpdateItem(0), E_FAIL) << level;
    EXPECT_EQ(LastError(), "Input parameter: AccessLevel out of range in function: CUsers::UpdateItem().");
    EXPECT_EQ(Get<LONG>(*user.Get(), &IRecordShape::get_New), 1);
  }
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM app_user WHERE login = 'eve'"), "0");
  // An empty collection has no position 0, so the index check answers with its own message.
  auto users = Create<IUsers>(CLSID_UsersObj);
  EXPECT_EQ(users->UpdateItem(0), E_FAIL);
  EXPECT_EQ(LastError(), "Input parameter: i out of range in function: CUsers::UpdateItem().");
}

TEST_F(UserTest, TheMailAccountsRoundTripWithSslAndScrambledPasswords) {
  auto users = Create<IUsers>(CLSID_UsersObj);
  auto user = Create<IUser>(CLSID_UserObj);
  user->put_New(1);
  user->put_Name(Bstr("Ann"));
  user->put_LastName(Bstr("Lee"));
  user->put_MiddleName(Bstr("M"));
  user->put_Login(Bstr("ann"));
  user->put_Pwd(Bstr("Secret 1"));
  user->put_AccessLevel(1);
  user->put_Active(7);
  user->put_EmailAddress(Bstr("ann@agency.example"));
  user->put_POPLogin(Bstr("ann.pop"));
  // The three escaped bytes are the euro sign in UTF-8, which takes a character outside ASCII
  // through scrambling, storage and reading back.
  user->put_POPPwd(Bstr("pop \xE2\x82\xAC"));
  user->put_POPServer(Bstr("pop.agency.example"));
  user->put_POPPort(-1);
  user->put_SMTPLogin(Bstr("ann.smtp"));
  user->put_SMTPPwd(Bstr("smtp pw"));
  user->put_SMTPServer(Bstr("smtp.agency.example"));
  user->put_SMTPPort(465);
  user->put_AuthType(3);
  // 65536 has its low 16 bits clear, so code that narrowed it to a SHORT would see 0 and lose the
  // setting. It reads back as 1 further down.
  user->put_Ssl(65536);  // any non-zero value means SSL
  user->put_Phone(Bstr("555-0100"));
  user->put_Cell(Bstr("555-0101"));
  users->Add(user.Get());
  ASSERT_EQ(users->UpdateItem(0), S_OK) << LastError();
  // Mail passwords are scrambled and not hashed like the logon password, because their owner gets
  // them back as plain text, which the comparison of the loaded record below relies on.
  EXPECT_EQ(world_.Scalar("SELECT pop_password || ' ' || smtp_password FROM app_user WHERE login = 'ann'"),
            ScramblePassword("pop \xE2\x82\xAC") + ' ' + ScramblePassword("smtp pw"));
  const LONG id = Get<LONG>(*user.Get(), &IRecordShape::get_Id);
  // Joins the fields into one string so that a single comparison covers the record. Active and Ssl
  // are reduced to zero or non-zero, since 7 and 65536 need not come back as the same numbers;
  // ports are checked separately.
  auto describe = [](IUser& u) {
    return Text(u, &IUser::get_FullName) + '|' + Text(u, &IUser::get_MiddleName) + '|' + Text(u, &IUser::get_Login) +
           '|' + std::to_string(Get<SHORT>(u, &IUser::get_AccessLevel)) + '|' +
           std::to_string(Get<LONG>(u, &IUser::get_Active) != 0) + '|' + Text(u, &IUser::get_EmailAddress) + '|' +
           Text(u, &IUser::get_POPLogin) + '|' + Text(u, &IUser::get_POPPwd) + '|' + Text(u, &IUser::get_POPServer) +
           '|' + Text(u, &IUser::get_SMTPLogin) + '|' + Text(u, &IUser::get_SMTPPwd) + '|' +
           Text(u, &IUser::get_SMTPServer) + '|' + std::to_string(Get<SHORT>(u, &IUser::get_AuthType)) + '|' +
           std::to_string(Get<LONG>(u, &IUser::get_Ssl) != 0) + '|' + Text(u, &IUser::get_Phone) + '|' +
           Text(u, &IUser::get_Cell);
  };

  // The list of every user carries no mail passwords; the user himself reads his own.
  ASSERT_EQ(users->Init(), S_OK) << LastError();
  ASSERT_EQ(CountOf(*users.Get()), 2);
  auto listed = At<IUser>(*users.Get(), 0);
  ASSERT_EQ(Text(*listed.Get(), &IUser::get_Login), "ann");
  EXPECT_EQ(Text(*listed.Get(), &IUser::get_POPPwd) + Text(*listed.Get(), &IUser::get_SMTPPwd), "");
  // The administrator is still logged on here. The same call with the same id is repeated after
  // ann's logon, so the logged-on user alone makes the difference in the mail passwords.
  ASSERT_EQ(users->SelectCurrent(id), S_OK) << LastError();
  EXPECT_EQ(Text(*At<IUser>(*users.Get(), 0).Get(), &IUser::get_SMTPPwd), "") << "an administrator reads no other's";
  FlowTestEnvironment::LogOn("ann", "Secret 1");
  ASSERT_EQ(users->SelectCurrent(id), S_OK) << LastError();
  ASSERT_EQ(CountOf(*users.Get()), 1);
  auto loaded = At<IUser>(*users.Get(), 0);
  EXPECT_EQ(describe(*loaded.Get()), describe(*user.Get()));
  // Port 65535 travels as the short -1 and comes back as it went.
  EXPECT_EQ(world_.Scalar("SELECT pop_port || ' ' || smtp_port FROM app_user WHERE id = " + std::to_string(id)),
            "-1 465");
  EXPECT_EQ(Get<SHORT>(*loaded.Get(), &IUser::get_POPPort), -1);
  EXPECT_EQ(Get<SHORT>(*loaded.Get(), &IUser::get_SMTPPort), 465);
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &IUser::get_Ssl), 1);
  EXPECT_EQ(Text(*loaded.Get(), &IUser::get_FullName), "Ann Lee");

  // The short list has no mail accounts.
  ASSERT_EQ(users->SelectSomeUsers(2), S_OK) << LastError();
  ASSERT_EQ(CountOf(*users.Get()), 1);
  EXPECT_EQ(Text(*At<IUser>(*users.Get(), 0).Get(), &IUser::get_SMTPServer), "");
}

// Ports are 16-bit: one above 32767 arrives negative (40000 as -25536) and
// is stored and read back as it came, so that every port up to 65535 is kept.
TEST_F(UserTest, EveryPortUpTo65535IsStoredAndReadBackAsGiven) {
  struct Case {
    SHORT pop, smtp;
    const char* stored;
    SHORT popRead, smtpRead;
  };
  // A value above 32767 wraps by 65536: 40000 - 65536 = -25536 and 65535 - 65536 = -1. The pairs
  // also include both ends of the signed range, 32767 and -32768.
  const Case cases[] = {
      {110, 25, "110 25", 110, 25},
      {995, 587, "995 587", 995, 587},
      {32767, 1, "32767 1", 32767, 1},
      {-1, -32768, "-1 -32768", -1, -32768},
      {static_cast<SHORT>(40000), static_cast<SHORT>(65535), "-25536 -1", -25536, -1},
      {0, 465, "0 465", 0, 465},
  };
  auto user = SaveUser("ann", Bstr("pw"));
  LONG id = Get<LONG>(*user.Get(), &IRecordShape::get_Id);
  auto users = Create<IUsers>(CLSID_UsersObj);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_EQ(users->SelectCurrent(id), S_OK) << LastError();
    ASSERT_EQ(CountOf(*users.Get()), 1);
    auto held = At<IUser>(*users.Get(), 0);
    held->put_POPPort(c.pop);
    held->put_SMTPPort(c.smtp);
    held->put_Edit(1);
    ASSERT_EQ(users->UpdateItem(0), S_OK) << LastError();
    EXPECT_EQ(world_.Scalar("SELECT pop_port || ' ' || smtp_port FROM app_user WHERE login = 'ann'"), c.stored);
    // Loading again replaces the held record, so the ports compared below come from the database
    // and not from the object that was just edited.
    ASSERT_EQ(users->SelectCurrent(id), S_OK) << LastError();
    auto read = At<IUser>(*users.Get(), 0);
    EXPECT_EQ(Get<SHORT>(*read.Get(), &IUser::get_POPPort), c.popRead);
    EXPECT_EQ(Get<SHORT>(*read.Get(), &IUser::get_SMTPPort), c.smtpRead);
  }
}

TEST_F(UserTest, SomeUsersAreChosenByTheirAccessLevels) {
  AddUser("admin", "Ada", "Admin", 0);
  AddUser("manager", "Max", "Manager", 1);
  AddUser("recruiter", "Rae", "Recruiter", 2, false);
  struct Case {
    ULONG levels;
    std::string logins;
  };
  // Level n has the bit 1 << n, so 6 = 2 + 4 selects levels 1 and 2, and 0 selects nobody without
  // being an error. The logins are joined in the order returned, so the order is tested as well.
  const Case cases[] = {{1, "admin tester "},
                        {2, "manager "},
                        {4, "recruiter "},
                        {6, "manager recruiter "},
                        {7, "admin manager recruiter tester "},
                        {0, ""}};
  auto users = Create<IUsers>(CLSID_UsersObj);
  for (const auto& c : cases) {
    ASSERT_EQ(users->SelectSomeUsers(c.levels), S_OK) << LastError();
    std::string logins;
    for (LONG i = 0; i < CountOf(*users.Get()); ++i)
      logins += Text(*At<IUser>(*users.Get(), i).Get(), &IUser::get_Login) + ' ';
    EXPECT_EQ(logins, c.logins) << c.levels;
  }
}

TEST_F(UserTest, AdministratorsAreCountedInMemory) {
  struct Held {
    SHORT level;
    LONG active;
    LONG del;
  };
  struct Case {
    std::vector<Held> users;
    unsigned int admins;
    unsigned int active;
  };
  // In the third case two records have level 0, so admins is 2, but only the one with active 5
  // counts as active. The active record at level 1 adds to neither number.
  const Case cases[] = {
      {{}, 0, 0},
      {{{0, 1, 0}}, 1, 1},
      {{{0, 0, 0}, {0, 5, 0}, {1, 1, 0}}, 2, 1},
      {{{0, 1, 1}, {2, 1, 0}}, 0, 0},  // one marked deleted, one not an administrator
  };
  for (const auto& c : cases) {
    auto users = Create<IUsers>(CLSID_UsersObj);
    for (const auto& held : c.users) {
      auto user = Create<IUser>(CLSID_UserObj);
      user->put_AccessLevel(held.level);
      user->put_Active(held.active);
      user->put_Del(held.del);
      users->Add(user.Get());
    }
    // Starting at 99 shows that both results are written even for an empty list, where 0 is
    // expected.
    unsigned int admins = 99, active = 99;
    // GetAdmins returns the active count first and the total second. Both have the same type, so
    // swapped arguments would still compile.
    ASSERT_EQ(users->GetAdmins(&active, &admins), S_OK);
    EXPECT_EQ(std::make_pair(admins, active), std::make_pair(c.admins, c.active)) << c.users.size();
  }
}

TEST_F(UserTest, ADeletedUserIsGoneAndTheRecruiterReportCountsPerUser) {
  auto ann = SaveUser("ann", Bstr("a"));
  auto bob = SaveUser("bob", Bstr("b"));
  LONG annId = Get<LONG>(*ann.Get(), &IRecordShape::get_Id);
  std::string status = world_.Scalar("INSERT INTO candidate_status (status_name) VALUES ('Placed') RETURNING id");
  // generate_series(1, 2) inserts two candidates with the new status, both assigned to ann, hence
  // "ann 2" in the report.
  world_.Sql("INSERT INTO candidate (status, recruter) SELECT " + status + ", " + std::to_string(annId) +
             " FROM generate_series(1, 2)");

  auto users = Create<IUsers>(CLSID_UsersObj);
  ASSERT_EQ(users->InitReportRecruiter(0, 0, 1), S_OK) << LastError();
  ASSERT_EQ(CountOf(*users.Get()), 3);
  std::vector<std::string> report;
  for (LONG i = 0; i < 3; ++i) {
    auto user = At<IUser>(*users.Get(), i);
    EXPECT_EQ(Text(*user.Get(), &IUser::get_Pwd), "");
    ComPtr<IDispatch> statuses;
    ASSERT_EQ(user->get_CandidateStatuss(statuses.GetAddressOf()), S_OK);
    auto list = QueryTo<ICandidateStatuss>(statuses.Get());
    // Each user carries a status list of their own, and it has an entry even when the count is 0;
    // bob and tester rely on this.
    auto placed = At<ICandidateStatus>(*list.Get(), 0);
    report.push_back(Text(*user.Get(), &IUser::get_Login) + ' ' +
                     std::to_string(Get<LONG>(*placed.Get(), &ICandidateStatus::get_NumberCount)));
  }
  EXPECT_EQ(report, (std::vector<std::string>{"ann 2", "bob 0", "tester 0"}));

  // Index 1 is bob, as the report order checked just above shows.
  auto doomed = At<IUser>(*users.Get(), 1);
  doomed->put_Del(1);
  // The acting user has to be set before the deletion is saved and must be the one logged on, here
  // the administrator.
  ASSERT_EQ(users->SetActingUser(std::stol(world_.Scalar("SELECT id FROM app_user WHERE login = 'tester'"))), S_OK);
  ASSERT_EQ(users->UpdateItem(1), S_OK) << LastError();
  EXPECT_EQ(world_.Column("SELECT login FROM app_user ORDER BY login"), (std::vector<std::string>{"ann", "tester"}));
  EXPECT_EQ(Get<LONG>(*doomed.Get(), &IRecordShape::get_Del), 1);
  // The deleted record stays in the collection with its mark, so the indexes of the other records
  // do not shift after a deletion.
  EXPECT_EQ(CountOf(*users.Get()), 3);
}

// The users collection deletes on behalf of the logged-on user it is told:
// the database refuses that user's own account, a user who is not an
// administrator, and an acting user other than the one logged on; the
// refused record stays stored and marked.
TEST_F(UserTest, DeletionsNameTheActingUserAndTheDatabaseRefusesTheForbiddenOnes) {
  auto boss = SaveUser("boss", Bstr("Boss secret"), 1, 0);
  auto ann = SaveUser("ann", Bstr("Ann secret"));
  auto bob = SaveUser("bob", Bstr("Bob secret"));
  auto users = Create<IUsers>(CLSID_UsersObj);
  ASSERT_EQ(users->SelectSomeUsers(7), S_OK) << LastError();
  ASSERT_EQ(CountOf(*users.Get()), 4);
  const LONG bossId = Get<LONG>(*boss.Get(), &IRecordShape::get_Id);
  const LONG annId = Get<LONG>(*ann.Get(), &IRecordShape::get_Id);
  // Finds the current position by login, so the cases do not depend on the load order. LONG{-1}
  // gives both return statements the same type, which the deduced return type of the lambda
  // requires.
  auto indexOf = [&](const std::string& login) {
    for (LONG i = 0; i < CountOf(*users.Get()); ++i)
      if (Text(*At<IUser>(*users.Get(), i).Get(), &IUser::get_Login) == login) return i;
    return LONG{-1};
  };
  struct Case {
    const char* login;
    const char* loggedOn;
    const char* password;
    LONG acting;
    const char* refusal;  // null: deleted
  };
  // The third case names boss, an administrator who could delete bob, while another administrator
  // is logged on; the mismatch alone causes the refusal. The successful deletion comes last
  // because the two cases before it need bob to exist.
  const Case cases[] = {
      {"boss", "boss", "Boss secret", bossId, "You cannot delete your own user account."},
      {"bob", "ann", "Ann secret", annId, "Your access level does not allow this."},
      {"bob", FlowTestEnvironment::kLogin, FlowTestEnvironment::kPassword, bossId,
       "A procedure acts only for the user who logged on."},
      {"bob", "boss", "Boss secret", bossId, nullptr},
  };
  for (const Case& c : cases) {
    FlowTestEnvironment::LogOn(c.loggedOn, c.password);
    const LONG i = indexOf(c.login);
    auto user = At<IUser>(*users.Get(), i);
    user->put_Del(1);
    ASSERT_EQ(users->SetActingUser(c.acting), S_OK);
    const HRESULT saved = users->UpdateItem(i);
    if (c.refusal) {
      EXPECT_TRUE(FAILED(saved)) << c.login << ' ' << c.acting;
      EXPECT_NE(LastError().find(c.refusal), std::string::npos) << LastError();
      // The mark is taken off after a refusal, so a record that stays stored is not left marked
      // for the next case.
      user->put_Del(0);
    } else {
      EXPECT_EQ(saved, S_OK) << LastError();
    }
  }
  EXPECT_EQ(world_.Column("SELECT login FROM app_user ORDER BY login"),
            (std::vector<std::string>{"ann", "boss", "tester"}));
}

// A user changes his own password by giving the current one, which the
// database checks; the logon then takes only the new one. Wrong current
// passwords, short new ones and other users' accounts change nothing.
TEST_F(UserTest, AUserChangesOnlyHisOwnPasswordAndOnlyWithTheCurrentOne) {
  auto ann = SaveUser("ann", Bstr("Ann secret"));
  auto bob = SaveUser("bob", Bstr("Bob secret"));
  const LONG annId = Get<LONG>(*ann.Get(), &IRecordShape::get_Id);
  const LONG bobId = Get<LONG>(*bob.Get(), &IRecordShape::get_Id);
  // All hashes are joined in id order into one string, so a change to any account shows in one
  // comparison, including that of a user other than the one named in the call.
  const std::string hashes = "SELECT string_agg(password_hash, ',' ORDER BY id) FROM app_user";
  const std::string before = world_.Scalar(hashes);
  FlowTestEnvironment::LogOn("ann", "Ann secret");
  auto users = Create<IUsers>(CLSID_UsersObj);
  ASSERT_EQ(users->SelectCurrent(annId), S_OK) << LastError();
  auto ownCopy = At<IUser>(*users.Get(), 0);

  struct Case {
    const char* label;
    LONG id;
    const char* current;
    const char* next;
    const char* refusal;  // null: answered, nothing changed
  };
  // A wrong current password is an answer, S_OK with changed at 0, while a broken rule is a
  // failure with a message. "Ann Secret" differs from the right one only in a capital letter, and
  // "1234567" is one character too short. Bob's case gives his correct password, so it is refused
  // for the account alone.
  const Case refused[] = {
      {"wrong current password", annId, "Ann Secret", "Ann's new secret", nullptr},
      {"empty current password", annId, "", "Ann's new secret", nullptr},
      {"empty new password", annId, "Ann secret", "", "The password must have at least 8 characters."},
      {"new password of 7 characters", annId, "Ann secret", "1234567", "The password must have at least 8 characters."},
      {"another user's password", bobId, "Bob secret", "Bob's new secret",
       "A procedure acts only for the user who logged on."},
  };
  for (const Case& c : refused) {
    // -1 is neither answer, so the check for 0 below shows that the method wrote the result.
    LONG changed = -1;
    const HRESULT hr = users->ChangePassword(c.id, Bstr(c.current), Bstr(c.next), &changed);
    if (c.refusal) {
      EXPECT_TRUE(FAILED(hr)) << c.label;
      EXPECT_NE(LastError().find(c.refusal), std::string::npos) << c.label << ": " << LastError();
    } else {
      EXPECT_EQ(hr, S_OK) << c.label << ": " << LastError();
      EXPECT_EQ(changed, 0) << c.label;
    }
  }
  EXPECT_EQ(world_.Scalar(hashes), before);

  LONG changed = 0;
  ASSERT_EQ(users->ChangePassword(annId, Bstr("Ann secret"), Bstr("Ann's new secret"), &changed), S_OK) << LastError();
  EXPECT_EQ(changed, 1);
  // The copy of the account read before the change is not stale by it.
  ownCopy->put_LastName(Bstr("Married"));
  ownCopy->put_Edit(1);
  EXPECT_EQ(users->UpdateItem(0), S_OK) << LastError();
  EXPECT_EQ(LogOn(Bstr("ann"), Bstr("Ann secret")), "-");
  EXPECT_EQ(LogOn(Bstr("ann"), Bstr("Ann's new secret")), "ann");
  EXPECT_EQ(LogOn(Bstr("bob"), Bstr("Bob secret")), "bob");

  // Without a logon nobody's password changes.
  FlowTestEnvironment::LogOff();
  // The current password given here is right and the new one is long enough, so the absent logon
  // is the only reason left for the failure.
  EXPECT_TRUE(FAILED(users->ChangePassword(annId, Bstr("Ann's new secret"), Bstr("Ann's third secret"), &changed)));
  FlowTestEnvironment::LogOn("ann", "Ann's new secret");
}

// A recruiter's own account save carries no password: only an administrator
// sets one without the current password.
TEST_F(UserTest, ARecruitersAccountSaveCannotSetHisPassword) {
  auto ann = SaveUser("ann", Bstr("Ann secret"));
  FlowTestEnvironment::LogOn("ann", "Ann secret");
  auto users = Create<IUsers>(CLSID_UsersObj);
  ASSERT_EQ(users->SelectCurrent(Get<LONG>(*ann.Get(), &IRecordShape::get_Id)), S_OK) << LastError();
  auto own = At<IUser>(*users.Get(), 0);
  own->put_Pwd(Bstr("Ann's new secret"));
  own->put_Edit(1);
  EXPECT_TRUE(FAILED(users->UpdateItem(0)));
  EXPECT_NE(LastError().find("Only an administrator can set a password without the current one."), std::string::npos)
      << LastError();
  // Null takes the password out of the record again, which turns the refused save into an ordinary
  // one. An empty Bstr would not do, since it counts as a password.
  own->put_Pwd(Bstr());
  own->put_LastName(Bstr("Married"));
  EXPECT_EQ(users->UpdateItem(0), S_OK) << LastError();
  // The first password still works, so the refused save changed nothing and the accepted one kept
  // the stored hash.
  EXPECT_EQ(LogOn(Bstr("ann"), Bstr("Ann secret")), "ann");
}

}  // namespace
