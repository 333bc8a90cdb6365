// Projects saved with their mailboxes, user links and industry links in one
// transaction, reloaded, changed and deleted; the selections of projects and
// the candidate lists that follow the project tables.

#include <functional>
#include <sstream>

#include "ProjectWorld.h"
#include "common/PasswordScramble.h"

namespace {

// Saves projects with their child lists through the list object's Update and UpdateItem, then
// compares the objects in memory with the stored rows and with a fresh load. SetUp creates the
// users, industries and client that the projects refer to, FullProject builds an unsaved project
// from them, and a test adds it to a list and saves it. Counts, Flags and Describe turn rows,
// record flags and whole projects into short texts for comparison. What a call may do or see
// depends on who is acting, the server or a user who is logged on, so tests that switch roles must
// do so before the call they check.
class ProjectTest : public ProjectWorld {
 protected:
  void SetUp() override {
    // The last number is the access level: 1 for a manager and 2 for a recruiter, the same levels
    // that Init takes when it selects projects.
    manager_ = AddUser("mary", "Mary", "Manager", 1);
    // The order matters: FullProject pairs these ids with the names Ann, Bob and Cid by position.
    for (const char* name : {"Ann", "Bob", "Cid"}) recruiters_.push_back(AddUser(name, name, "Lee", 2));
    industries_ = {AddIndustry("Test Banking"), AddIndustry("Test Energy")};
    client_ = AddClient("Acme");
  }

  // Builds the project in memory only; it reaches the database once a list holding it is saved.
  // The manager's and client's names are set beside their ids because a reload gives them too, and
  // Describe compares them.
  ComPtr<IProject> NewProject(const std::string& name) {
    auto project = Create<IProject>(CLSID_ProjectObj);
    project->put_New(1);
    project->put_Name(Bstr(name));
    project->put_Start(*DateFromParts(2011, 4, 1, 9, 30));
    project->put_OwnerId(manager_);
    project->put_ManagerName(Bstr("Mary Manager"));
    project->put_ClientId(client_);
    project->put_ClientName(Bstr("Acme"));
    project->put_SMTPServer(Bstr("smtp.agency.example"));
    project->put_SMTPLogin(Bstr("jobs"));
    project->put_SMTPPwd(Bstr("smtp secret"));
    project->put_SMTPPort(587);
    // Long enough to show a text cut short on the way to the database or back, since Describe
    // compares its length.
    project->put_PostText(Bstr(std::string(5000, 'p')));
    project->put_SiteList(Bstr("https://jobs.example\nhttps://careers.example"));
    return project;
  }

  static void AddMailbox(IProject& project, const std::string& address, const std::string& password, LONG ssl) {
    auto mailbox = Create<IEmail>(CLSID_EmailObj);
    mailbox->put_New(1);
    mailbox->put_Email(Bstr(address));
    mailbox->put_POPServer(Bstr("pop.agency.example"));
    mailbox->put_POPLogin(Bstr(address.substr(0, address.find('@'))));
    mailbox->put_POPPwd(Bstr(password));
    // The standard POP3 ports: 995 with SSL and 110 without.
    mailbox->put_POPPort(ssl ? 995 : 110);
    mailbox->put_Ssl(ssl);
    MailboxesOf(project)->Add(mailbox.Get());
  }

  // Name, last name and login must repeat what SetUp gave AddUser for this user. A reload brings
  // them back from the user's row, and a difference would make the two descriptions unequal.
  static void AddLink(IProject& project, LONG user, const std::string& first) {
    auto link = Create<ISecLink>(CLSID_SecLinkObj);
    link->put_New(1);
    link->put_UserId(user);
    link->put_Name(Bstr(first));
    link->put_LastName(Bstr("Lee"));
    link->put_Login(Bstr(first));
    LinksOf(project)->Add(link.Get());
  }

  // The name has to be the one SetUp stored for this industry, for the same comparison after a
  // reload.
  static void AddIndustryLink(IProject& project, LONG industry, const std::string& name) {
    auto link = Create<IIndustryLink>(CLSID_IndustryLinkObj);
    link->put_New(1);
    link->put_IndustryId(industry);
    link->put_Name(Bstr(name));
    IndustriesOf(project)->Add(link.Get());
  }

  // A project with two mailboxes, the three recruiters and both industries.
  ComPtr<IProject> FullProject(const std::string& name) {
    auto project = NewProject(name);
    // The password holds a space and a letter outside ASCII, written as its two UTF-8 bytes, so
    // the save and the reload have to keep both. The mailbox after it has no password at all, the
    // other edge.
    AddMailbox(*project.Get(), "jobs@agency.example", "p\xC3\xA4ss 1", 1);
    AddMailbox(*project.Get(), "cv@agency.example", "", 0);
    const char* names[] = {"Ann", "Bob", "Cid"};
    for (int i = 0; i < 3; ++i) AddLink(*project.Get(), recruiters_[i], names[i]);
    AddIndustryLink(*project.Get(), industries_[0], "Test Banking");
    AddIndustryLink(*project.Get(), industries_[1], "Test Energy");
    return project;
  }

  // Everything a project holds, its child lists included, as one text.
  static std::string Describe(IProject& project) {
    // The ids are part of the text, so a saved project equals its reload only if the save also
    // wrote the new ids back into the objects. The post text goes in by its length alone.
    std::ostringstream text;
    text << Get<LONG>(project, &IProject::get_Id) << '|' << Text(project, &IProject::get_Name) << '|'
         << Get<DATE>(project, &IProject::get_Start) << '|' << Get<SHORT>(project, &IProject::get_Status) << '|'
         << Get<LONG>(project, &IProject::get_OwnerId) << '|' << Text(project, &IProject::get_ManagerName) << '|'
         << Get<LONG>(project, &IProject::get_ClientId) << '|' << Text(project, &IProject::get_ClientName) << '|'
         << Text(project, &IProject::get_SMTPServer) << '|' << Text(project, &IProject::get_SMTPLogin) << '|'
         << Text(project, &IProject::get_SMTPPwd) << '|' << Get<SHORT>(project, &IProject::get_SMTPPort) << '|'
         << Text(project, &IProject::get_PostText).size() << '|' << Text(project, &IProject::get_SiteList) << '\n';
    auto mailboxes = MailboxesOf(project);
    for (LONG i = 0; i < CountOf(*mailboxes.Get()); ++i) {
      auto m = At<IEmail>(*mailboxes.Get(), i);
      text << "mailbox " << Get<LONG>(*m.Get(), &IEmail::get_Id) << ' ' << Get<LONG>(*m.Get(), &IEmail::get_EmailId)
           << ' ' << Text(*m.Get(), &IEmail::get_Email) << ' ' << Text(*m.Get(), &IEmail::get_POPServer) << ' '
           << Text(*m.Get(), &IEmail::get_POPLogin) << ' ' << Text(*m.Get(), &IEmail::get_POPPwd) << ' '
           << Get<SHORT>(*m.Get(), &IEmail::get_POPPort) << ' ' << Get<LONG>(*m.Get(), &IEmail::get_Ssl) << '\n';
    }
    auto links = LinksOf(project);
    // The children are written in list order, so two projects are equal only if their lists also
    // have the same order.
    for (LONG i = 0; i < CountOf(*links.Get()); ++i) {
      auto l = At<ISecLink>(*links.Get(), i);
      text << "user " << Get<LONG>(*l.Get(), &ISecLink::get_Id) << ' ' << Get<LONG>(*l.Get(), &ISecLink::get_UserId)
           << ' ' << Text(*l.Get(), &ISecLink::get_Name) << ' ' << Text(*l.Get(), &ISecLink::get_LastName) << ' '
           << Text(*l.Get(), &ISecLink::get_Login) << '\n';
    }
    auto industries = IndustriesOf(project);
    for (LONG i = 0; i < CountOf(*industries.Get()); ++i) {
      auto l = At<IIndustryLink>(*industries.Get(), i);
      text << "industry " << Get<LONG>(*l.Get(), &IIndustryLink::get_Id) << ' '
           << Get<LONG>(*l.Get(), &IIndustryLink::get_IndustryId) << ' ' << Text(*l.Get(), &IIndustryLink::get_Name)
           << '\n';
    }
    return text.str();
  }

  // The project of that id as a fresh load by KVServer shows it (the
  // clients read no mail passwords); the test's administrator is logged on
  // again afterwards.
  std::string Reloaded(LONG id) {
    // Has to come before the load, because only the server is given the mail passwords, which are
    // part of the description.
    FlowTestEnvironment::ActAsServer();
    auto projects = Create<IProjects>(CLSID_ProjectsObj);
    EXPECT_EQ(projects->InitId(id), S_OK) << LastError();
    // The description is taken while the server is still acting, since a child list is loaded when
    // it is first asked for. If the id is not found, the placeholder text differs from any
    // description, and the comparison fails without reading a row that is not there.
    std::string described =
        CountOf(*projects.Get()) == 1 ? Describe(*At<IProject>(*projects.Get(), 0).Get()) : "<no project>";
    FlowTestEnvironment::ActAsClient();
    FlowTestEnvironment::LogOnKnownAdministratorAgain();
    return described;
  }

  // A new record of class `record` in a child list.
  template <class List>
  static void AddTo(List& list, const CLSID& record) {
    // Sets nothing but New and leaves the other fields at their defaults, which is enough for a
    // list that must refuse to save at all.
    auto entry = Create<IRecordShape>(record);
    entry->put_New(1);
    list.Add(entry.Get());
  }

  // Gives four digits in the order New, Edit, Del and ChanchedChild: "1000" is a record not yet
  // stored, "0010" one marked for deletion, and "0000" one with nothing left to save.
  static std::string Flags(IRecordShape& record) {
    auto flag = [&](HRESULT (IRecordShape::*getter)(LONG*)) { return std::to_string(Get<LONG>(record, getter)); };
    return flag(&IRecordShape::get_New) + flag(&IRecordShape::get_Edit) + flag(&IRecordShape::get_Del) +
           flag(&IRecordShape::get_ChanchedChild);
  }

  // Gives the numbers of projects, mailboxes, user links and industry links, in that order. One
  // stored FullProject reads "1 2 3 2".
  std::string Counts() {
    return world_.Scalar(
        "SELECT (SELECT count(*) FROM project) || ' ' || (SELECT count(*) FROM project_mailbox) || ' ' || "
        "(SELECT count(*) FROM project_user) || ' ' || (SELECT count(*) FROM project_industry)");
  }

  // Joins both dates in a fixed order, so the text changes as soon as either of them moves.
  std::string ProjectDates() {
    return world_.Scalar(
        "SELECT string_agg(modified::text, ' ' ORDER BY table_id) FROM last_modify "
        "WHERE table_id IN (0, 12)");
  }

  // The owner of the projects that NewProject builds.
  LONG manager_ = 0;
  LONG client_ = 0;
  // The ids of Ann, Bob and Cid, in that order.
  std::vector<LONG> recruiters_;
  std::vector<LONG> industries_;
};

TEST_F(ProjectTest, AProjectWithItsChildrenIsSavedReloadedEqualAndChanged) {
  auto blank = Create<IProject>(CLSID_ProjectObj);
  EXPECT_EQ(Get<SHORT>(*blank.Get(), &IProject::get_SMTPPort), 25);
  EXPECT_EQ(Get<LONG>(*blank.Get(), &IProject::get_ClientId), 0);

  auto projects = Create<IProjects>(CLSID_ProjectsObj);
  auto project = FullProject("Senior DBA");
  projects->Add(project.Get());
  // Read before the save, so that the comparison further down can show that the save moved a date.
  std::string datesBefore = ProjectDates();
  ASSERT_EQ(projects->Update(), S_OK) << LastError();
  LONG id = Get<LONG>(*project.Get(), &IProject::get_Id);
  ASSERT_GT(id, 0);
  EXPECT_EQ(Flags(*project.Get()), "0000");
  EXPECT_EQ(Counts(), "1 2 3 2");
  // The right side is the object that was saved, the left a new object filled from the database.
  // They agree only if the save stored every described field and also gave the object its ids.
  EXPECT_EQ(Reloaded(id), Describe(*project.Get()));
  EXPECT_NE(ProjectDates(), datesBefore);

  // The mail passwords are stored in the scrambled form, plain in the objects.
  EXPECT_EQ(world_.Scalar("SELECT smtp_password FROM project"), ScramblePassword("smtp secret"));
  // An empty password is stored as an empty text and not as the scrambled form of one.
  EXPECT_EQ(world_.Column("SELECT pop_password FROM project_mailbox ORDER BY id"),
            (std::vector<std::string>{ScramblePassword("p\xC3\xA4ss 1"), ""}));

  // The ids came back and the flags are clear: saving again inserts nothing.
  ASSERT_EQ(projects->Update(), S_OK);
  ASSERT_EQ(projects->UpdateItem(0), S_OK);
  EXPECT_EQ(Counts(), "1 2 3 2");

  project->put_Name(Bstr("Lead DBA"));
  project->put_Status(1);
  // The changed values go together with Edit, the flag that marks a stored record to be written
  // again.
  project->put_Edit(1);
  auto mailboxes = MailboxesOf(*project.Get());
  auto first = At<IEmail>(*mailboxes.Get(), 0);
  first->put_POPServer(Bstr("pop2.agency.example"));
  first->put_Edit(1);
  auto links = LinksOf(*project.Get());
  // Bob's link; the count of user links below falls from 3 to 2.
  At<ISecLink>(*links.Get(), 1)->put_Del(1);
  ASSERT_EQ(projects->UpdateItem(0), S_OK) << LastError();
  EXPECT_EQ(Counts(), "1 2 2 2");
  EXPECT_EQ(Get<LONG>(*At<ISecLink>(*links.Get(), 1).Get(), &ISecLink::get_Del), 1);  // stays in the list
  // The deleted link is still in the list and would be described, while the reload no longer has
  // it. It has to go before the two can be equal.
  links->Remove(1);
  EXPECT_EQ(Reloaded(id), Describe(*project.Get()));
}

TEST_F(ProjectTest, AStoredMailboxPasswordThatIsNotScrambledIsToldFromAnEmptyOne) {
  struct Case {
    std::string stored;
    std::string plain;
    bool storedNull;  // what the stored getter gives: null for text that is no scrambled password
  };
  const std::vector<Case> cases = {
      {ScramblePassword("pop pass"), "pop pass", false},
      {"", "", false},
      {"secret", "", true},    // a plain password typed into the table: six characters
      {"zzzzzzzz", "", true},  // eight characters, not hexadecimal
  };
  // Written by SQL and not through the objects, because the objects would scramble the password
  // and the last two cases could not be stored.
  std::string project = world_.Scalar("INSERT INTO project (name, status) VALUES ('Passwords', 0) RETURNING id");
  FlowTestEnvironment::ActAsServer();  // the one that reads them
  for (const Case& c : cases)
    world_.Sql("INSERT INTO project_mailbox (project_id, email, pop_server, pop_login, pop_password) VALUES (" +
               project + ", 'jobs@agency.example', 'pop.agency.example', 'jobs', '" + c.stored + "')");
  auto mailboxes = Create<IEmails>(CLSID_EmailsObj);
  ASSERT_EQ(mailboxes->Init(std::stol(project)), S_OK) << LastError();
  // Stops the test on a wrong count, since the loop below matches mailboxes to cases by position.
  ASSERT_EQ(CountOf(*mailboxes.Get()), static_cast<LONG>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].stored);
    auto mailbox = At<IEmail>(*mailboxes.Get(), static_cast<LONG>(i));
    // This getter gives an empty text for an empty password and for an unreadable one alike. Only
    // get_POPPwdA, checked next, tells them apart, by giving null for the unreadable one.
    EXPECT_EQ(Text(*mailbox.Get(), &IEmail::get_POPPwd), cases[i].plain);
    Bstr stored;
    ASSERT_EQ(mailbox->get_POPPwdA(&stored), S_OK);
    EXPECT_EQ(stored.IsNull(), cases[i].storedNull);
  }
}

TEST_F(ProjectTest, AMailboxIsRemovedInTwoSteps) {
  auto stored = Create<IProjects>(CLSID_ProjectsObj);
  stored->Add(FullProject("Two mailboxes").Get());
  ASSERT_EQ(stored->Update(), S_OK) << LastError();

  // A second list loads the project from the database, so the steps below work on stored mailboxes
  // and not on the objects that were just saved.
  auto projects = Create<IProjects>(CLSID_ProjectsObj);
  ASSERT_EQ(projects->InitId(Get<LONG>(*At<IProject>(*stored.Get(), 0).Get(), &IProject::get_Id)), S_OK);
  auto project = At<IProject>(*projects.Get(), 0);
  auto mailboxes = MailboxesOf(*project.Get());
  ASSERT_EQ(CountOf(*mailboxes.Get()), 2);
  // Shows each mailbox as two digits, FirstDel and then Del, so "00 10 " means that the second is
  // removed on the page but not yet confirmed.
  auto marks = [&] {
    std::string text;
    for (LONG i = 0; i < 2; ++i) {
      auto mailbox = At<IEmail>(*mailboxes.Get(), i);
      text += std::to_string(Get<LONG>(*mailbox.Get(), &IEmail::get_FirstDel)) +
              std::to_string(Get<LONG>(*mailbox.Get(), &IEmail::get_Del)) + ' ';
    }
    return text;
  };

  At<IEmail>(*mailboxes.Get(), 0)->put_FirstDel(1);  // removed on the page, then cancelled
  // With 0 the first mark is taken back and Del stays clear; with 1, further down, the first mark
  // turns into Del.
  ASSERT_EQ(mailboxes->ConfirmFirstDel(0), S_OK);
  EXPECT_EQ(marks(), "00 00 ");
  At<IEmail>(*mailboxes.Get(), 1)->put_FirstDel(1);  // removed on the page, then accepted
  EXPECT_EQ(marks(), "00 10 ");
  ASSERT_EQ(mailboxes->ConfirmFirstDel(1), S_OK);
  EXPECT_EQ(marks(), "00 01 ");
  EXPECT_EQ(Counts(), "1 2 3 2");  // nothing is written before the save

  // The project itself has not changed. This flag makes the save go on to its child lists, where
  // the mailbox marked Del is waiting.
  project->put_ChanchedChild(1);
  ASSERT_EQ(projects->Update(), S_OK) << LastError();
  EXPECT_EQ(Counts(), "1 1 3 2");
  EXPECT_EQ(world_.Scalar("SELECT email FROM project_mailbox"), "jobs@agency.example");
  EXPECT_EQ(Flags(*project.Get()), "0000");
  // The project's flags are clear after the save, but the deleted mailbox stays in the list with
  // its Del mark.
  EXPECT_EQ(Flags(*At<IEmail>(*mailboxes.Get(), 1).Get()), "0010");
}

TEST_F(ProjectTest, AFailingChildLeavesNothingSavedAndTheObjectsAsTheyWere) {
  // The parameter names and the result have to stay as they are, because PostgreSQL refuses to
  // replace a function when they differ. An industry link needs the id of its project, so the
  // project has already been written inside the transaction when this error comes.
  world_.Sql(
      "CREATE OR REPLACE FUNCTION msp_IUIndustryLinks(p_id int, p_industry int, p_project int, OUT idret int) "
      "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'industry links are read-only'; END $$");
  auto projects = Create<IProjects>(CLSID_ProjectsObj);
  auto project = FullProject("Rolled back");
  projects->Add(project.Get());
  EXPECT_EQ(projects->Update(), E_FAIL);
  EXPECT_NE(LastError().find("industry links are read-only"), std::string::npos);
  EXPECT_EQ(Counts(), "0 0 0 0");
  // The id that the transaction gave out must not stay in the object: the project has to be back
  // at -1 with New set, and its children likewise, so that it still counts as never stored.
  EXPECT_EQ(Get<LONG>(*project.Get(), &IProject::get_Id), -1);
  EXPECT_EQ(Flags(*project.Get()), "1000");
  auto mailbox = At<IEmail>(*MailboxesOf(*project.Get()).Get(), 0);
  EXPECT_EQ(Get<LONG>(*mailbox.Get(), &IEmail::get_EmailId), 0);
  EXPECT_EQ(Flags(*mailbox.Get()), "1000");
  EXPECT_EQ(Get<LONG>(*At<ISecLink>(*LinksOf(*project.Get()).Get(), 0).Get(), &ISecLink::get_Id), -1);
}

// A client made for a new project is stored with it or not at all.
TEST_F(ProjectTest, ANewClientIsStoredWithItsProjectInOneTransaction) {
  // Makes a fresh object on each call, because the failed and the successful save each need a
  // client that still has New set.
  auto newClient = [] {
    auto client = Create<IClient>(CLSID_ClientObj);
    client->put_New(1);
    client->put_Name(Bstr("Globex"));
    client->put_Additional(Bstr("Springfield"));
    return client;
  };
  auto projects = Create<IProjects>(CLSID_ProjectsObj);
  // Saving a project together with a client is offered by a separate interface of the same list
  // object, so it has to be queried for.
  auto store = QueryTo<IProjectClientStore>(projects.Get());
  ASSERT_TRUE(store);

  // The project's mailbox cannot be stored: neither the client nor the project is.
  world_.Sql("ALTER TABLE project_mailbox ADD CONSTRAINT no_test_mailbox CHECK (email <> 'refused@agency.example')");
  auto refused = FullProject("Refused");
  // A third mailbox, added after two good ones, is the one the table's check refuses.
  AddMailbox(*refused.Get(), "refused@agency.example", "", 0);
  auto failedClient = newClient();
  projects->Add(refused.Get());
  EXPECT_EQ(store->UpdateItemWithClient(0, failedClient.Get()), E_FAIL);
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM client"), "1");  // Acme only
  EXPECT_EQ(Counts(), "0 0 0 0");
  EXPECT_EQ(Flags(*failedClient.Get()), "1000");
  EXPECT_EQ(Get<LONG>(*failedClient.Get(), &IClient::get_Id), -1);
  // The save was to give the project the new client's id; after the failure it must point to Acme
  // again.
  EXPECT_EQ(Get<LONG>(*refused.Get(), &IProject::get_ClientId), client_);

  auto project = FullProject("Stored with its client");
  auto client = newClient();
  projects->Add(project.Get());
  // The refused project is still in the list at position 0, so this one is at position 1.
  ASSERT_EQ(store->UpdateItemWithClient(1, client.Get()), S_OK) << LastError();
  const LONG clientId = Get<LONG>(*client.Get(), &IClient::get_Id);
  // An id above Acme's shows that a new client row was made.
  ASSERT_GT(clientId, client_);
  EXPECT_EQ(Flags(*client.Get()), "0000");
  EXPECT_EQ(Get<LONG>(*project.Get(), &IProject::get_ClientId), clientId);
  EXPECT_EQ(Counts(), "1 2 3 2");
  EXPECT_EQ(world_.Scalar("SELECT c.name || '/' || c.additional FROM project p JOIN client c ON c.id = p.client_id"),
            "Globex/Springfield");

  // A stored client that did not change is only named: nothing more is written.
  world_.Sql("UPDATE client SET additional = 'kept' WHERE id = " + std::to_string(clientId));
  project->put_Name(Bstr("Renamed"));
  // Clearing the id makes the join below depend on the call: it finds the row only if the project
  // is given the client's id again. The client object still says "Springfield", so a second write
  // of the client would replace 'kept'.
  project->put_ClientId(0);
  ASSERT_EQ(store->UpdateItemWithClient(1, client.Get()), S_OK) << LastError();
  EXPECT_EQ(world_.Scalar("SELECT p.name || '/' || c.additional FROM project p JOIN client c ON c.id = p.client_id"),
            "Renamed/kept");
}

TEST_F(ProjectTest, ADeletedProjectGoesWithItsChildrenAndIsClearedOnlyWhenDeleted) {
  auto projects = Create<IProjects>(CLSID_ProjectsObj);
  projects->Add(FullProject("Deleted").Get());
  projects->Add(FullProject("Kept").Get());
  ASSERT_EQ(projects->Update(), S_OK) << LastError();
  auto deleted = At<IProject>(*projects.Get(), 0);
  auto kept = At<IProject>(*projects.Get(), 1);

  // The real procedure is renamed and not dropped, so that it can be put back for the second
  // attempt.
  world_.Sql(
      "ALTER FUNCTION msp_DProject(int) RENAME TO hidden_delete_project; "
      "CREATE FUNCTION msp_DProject(p_id int) RETURNS void LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'project is locked'; END $$");
  deleted->put_Del(1);
  EXPECT_EQ(projects->UpdateItem(0), E_FAIL);
  EXPECT_EQ(Flags(*deleted.Get()), "0010");  // the delete did not happen: Del stays
  // Twice the "1 2 3 2" of one full project: the failed delete took no row of either.
  EXPECT_EQ(Counts(), "2 4 6 4");

  world_.Sql("DROP FUNCTION msp_DProject(int); ALTER FUNCTION hidden_delete_project(int) RENAME TO msp_DProject");
  // Nothing is marked again here: the Del flag that outlived the failure is what makes this second
  // save delete the project.
  ASSERT_EQ(projects->Update(), S_OK) << LastError();
  // After a delete that worked Del is cleared, although the object stays in the list, so the next
  // save does not try the delete again.
  EXPECT_EQ(Flags(*deleted.Get()), "0000");
  EXPECT_EQ(Counts(), "1 2 3 2");
  EXPECT_EQ(CountOf(*projects.Get()), 2);
  ASSERT_EQ(projects->Update(), S_OK);  // nothing left to do
  EXPECT_EQ(Reloaded(Get<LONG>(*kept.Get(), &IProject::get_Id)), Describe(*kept.Get()));
}

TEST_F(ProjectTest, ChildrenAreNeverSavedUnderAMissingProject) {
  auto mailboxes = Create<IEmails>(CLSID_EmailsObj);
  auto users = Create<ISecLinks>(CLSID_SecLinksObj);
  auto industries = Create<IIndustryLinks>(CLSID_IndustryLinksObj);
  AddTo(*mailboxes.Get(), CLSID_EmailObj);
  AddTo(*users.Get(), CLSID_SecLinkObj);
  AddTo(*industries.Get(), CLSID_IndustryLinkObj);
  // Each list names its own function and parameter in the refusal, and the third calls the
  // parameter lProject where the others say lParent.
  const std::pair<std::function<HRESULT(LONG)>, std::string> cases[] = {
      {[&](LONG parent) { return mailboxes->Update(parent); },
       "Input parameter: lParent out of range in function: CEmails::Update()."},
      {[&](LONG parent) { return users->Update(parent); },
       "Input parameter: lParent out of range in function: CSecLinks::Update()."},
      {[&](LONG parent) { return industries->Update(parent); },
       "Input parameter: lProject out of range in function: CIndustryLinks::Update()."},
  };
  for (const auto& [update, refusal] : cases) {
    // -1 is the id of a project that was never stored, so saving the children before their project
    // would pass just this value.
    for (LONG parent : {0, -1}) {
      EXPECT_EQ(update(parent), E_FAIL) << refusal;
      EXPECT_EQ(LastError(), refusal);
    }
  }
  EXPECT_EQ(Counts(), "0 0 0 0");

  // A project never stored whose only flag is ChanchedChild is stored with its children.
  auto projects = Create<IProjects>(CLSID_ProjectsObj);
  auto project = NewProject("Children only");
  // NewProject sets New; it is cleared here so that ChanchedChild is the only flag left to start
  // the save.
  project->put_New(0);
  project->put_ChanchedChild(1);
  AddMailbox(*project.Get(), "only@agency.example", "x", 0);
  projects->Add(project.Get());
  ASSERT_EQ(projects->Update(), S_OK) << LastError();
  LONG id = Get<LONG>(*project.Get(), &IProject::get_Id);
  EXPECT_GT(id, 0);
  EXPECT_EQ(world_.Scalar("SELECT project_id FROM project_mailbox"), std::to_string(id));

  // A save that brings no id back is a failure, not a project of id -1.
  world_.Sql(
      "CREATE OR REPLACE FUNCTION msp_IUProject(p_id int, p_name text, p_start timestamp, p_status int, "
      "p_owner int, p_smtp_server text, p_smtp_login text, p_smtp_password text, p_smtp_port int, p_client int, "
      "p_post_text text, p_site_list text, p_row_version int DEFAULT 0, OUT idret int, OUT row_version int) "
      "LANGUAGE sql AS $$ SELECT NULL::int, NULL::int $$");
  auto lost = FullProject("No id");
  projects->Add(lost.Get());
  EXPECT_EQ(projects->UpdateItem(1), E_FAIL);
  EXPECT_EQ(LastError(), "Failed function msp_IUProject.");
  EXPECT_EQ(Get<LONG>(*lost.Get(), &IProject::get_Id), -1);
  EXPECT_EQ(Flags(*lost.Get()), "1000");
  // These rows belong to the project "Children only" with its single mailbox; nothing of the lost
  // project was kept.
  EXPECT_EQ(Counts(), "1 1 0 0");
  // The list holds two projects, at 0 and 1, so 2 is the first position past the end.
  EXPECT_EQ(projects->UpdateItem(2), E_FAIL);
  EXPECT_EQ(LastError(), "Input parameter: i out of range in function: CProjects::UpdateItem().");
}

TEST_F(ProjectTest, FoundGivesThePresentPositionOfTheFirstLiveLink) {
  auto users = Create<ISecLinks>(CLSID_SecLinksObj);
  auto industries = Create<IIndustryLinks>(CLSID_IndustryLinksObj);
  struct Entry {
    LONG key;
    LONG del;
  };
  // Item numbers from an earlier load that no longer match the positions.
  const Entry entries[] = {{5, 1}, {7, 0}, {5, 0}, {5, 0}};
  for (LONG i = 0; i < 4; ++i) {
    auto user = Create<ISecLink>(CLSID_SecLinkObj);
    user->put_UserId(entries[i].key);
    user->put_Del(entries[i].del);
    // Gives 10 to 13 for the positions 0 to 3, so a search that answered with Item instead of the
    // position would be noticed.
    user->put_Item(10 + i);
    users->Add(user.Get());
    auto industry = Create<IIndustryLink>(CLSID_IndustryLinkObj);
    industry->put_IndustryId(entries[i].key);
    industry->put_Del(entries[i].del);
    industry->put_Item(10 + i);
    industries->Add(industry.Get());
  }
  struct Case {
    LONG key;
    LONG item;
    SHORT found;
  };
  // Key 5 stands at positions 0, 2 and 3. The first is marked deleted, so the answer is 2. Key 9
  // is in no entry and gives -1 for both results, while the call itself still returns S_OK.
  for (const Case& c : {Case{5, 2, 1}, Case{7, 1, 1}, Case{9, -1, -1}}) {
    // 99 is no possible answer here, so the comparison also shows that the call wrote both
    // results.
    LONG item = 99;
    SHORT found = 99;
    ASSERT_EQ(users->Found(c.key, &item, &found), S_OK);
    EXPECT_EQ(std::make_pair(item, found), std::make_pair(c.item, c.found)) << "user " << c.key;
    ASSERT_EQ(industries->Found(c.key, &item, &found), S_OK);
    EXPECT_EQ(std::make_pair(item, found), std::make_pair(c.item, c.found)) << "industry " << c.key;
  }
  users->Clear();
  LONG item = 99;
  SHORT found = 99;
  ASSERT_EQ(users->Found(5, &item, &found), S_OK);
  EXPECT_EQ(std::make_pair(item, found), std::make_pair(LONG{-1}, SHORT{-1}));
}

TEST_F(ProjectTest, InitSelectsByOwnerLevelAndStatus) {
  LONG other = AddUser("olga", "Olga", "Other", 1);
  // The last argument makes the user inactive. He is linked to Beta below, to tell the list of
  // users who may work on it from the list of its links.
  LONG stopped = AddUser("stan", "Stan", "Stopped", 2, false);
  auto project = [&](const std::string& name, int status, LONG owner) {
    return world_.Scalar("INSERT INTO project (name, status, owner_id) VALUES ('" + name + "', " +
                         std::to_string(status) + ", " + std::to_string(owner) + ") RETURNING id");
  };
  project("Alpha", 0, manager_);
  std::string beta = project("Beta", 1, other);
  project("Gamma", 0, other);
  world_.Sql("INSERT INTO project_user (project_id, user_id) VALUES (" + beta + ", " + std::to_string(recruiters_[0]) +
             "), (" + beta + ", " + std::to_string(stopped) + ")");

  // The owner is the user logged on (0: the server).
  struct Case {
    LONG owner;
    SHORT level;
    // Not the number stored in the status column: 1 selects the projects stored with status 0, 2
    // selects those stored with 1, and 4 takes both.
    SHORT status;
    std::string names;
  };
  const Case cases[] = {
      {0, 0, 1, "Alpha Gamma "},        // the server: every active project
      {0, 0, 4, "Alpha Beta Gamma "},   // as an administrator: all of them
      {0, 0, 2, "Beta "},               // the inactive ones
      {manager_, 1, 4, "Alpha "},       // a manager: his own
      {recruiters_[0], 2, 4, "Beta "},  // a recruiter: those he is linked to
      {recruiters_[0], 2, 1, ""},       // ... that are active
      {recruiters_[1], 2, 4, ""},       // linked to none
  };
  auto projects = Create<IProjects>(CLSID_ProjectsObj);
  for (const auto& c : cases) {
    if (c.owner == 0) {
      FlowTestEnvironment::ActAsServer();
    } else {
      // A case before this one may have left the server acting, so the role is set back before the
      // user logs on.
      FlowTestEnvironment::ActAsClient();
      LogOnUser(c.owner);
    }
    ASSERT_EQ(projects->Init(c.owner, c.level, c.status), S_OK) << LastError();
    std::string names;
    for (LONG i = 0; i < CountOf(*projects.Get()); ++i) {
      auto p = At<IProject>(*projects.Get(), i);
      // The same list object is loaded again for each case, and its item numbers have to start
      // from 0 each time.
      EXPECT_EQ(Get<LONG>(*p.Get(), &IRecordShape::get_Item), i);
      names += Text(*p.Get(), &IProject::get_Name) + ' ';
    }
    EXPECT_EQ(names, c.names) << c.owner << ' ' << c.level << ' ' << c.status;
  }
  // A user lists only as himself, with his own access level.
  LogOnUser(manager_);
  // The user is the right one but asks with level 0, while his own is 1. The next call asks for
  // another user's projects; each is refused with its own message.
  EXPECT_EQ(projects->Init(manager_, 0, 4), E_FAIL);
  EXPECT_EQ(LastError(),
            "Source = PostgreSQL. Description = A procedure acts only for the access level of the user who "
            "logged on.");
  EXPECT_EQ(projects->Init(other, 2, 4), E_FAIL);
  EXPECT_EQ(LastError(), "Source = PostgreSQL. Description = A procedure acts only for the user who logged on.");

  // The users who may work on Beta: its owner and its active linked users.
  auto links = Create<ISecLinks>(CLSID_SecLinksObj);
  // Beta is linked to Ann and to the inactive Stan and owned by Olga. InitSpec leaves Stan out and
  // adds Olga, whereas Init below gives the two links as they are stored, without the owner.
  ASSERT_EQ(links->InitSpec(std::stol(beta)), S_OK) << LastError();
  std::vector<std::string> users;
  for (LONG i = 0; i < CountOf(*links.Get()); ++i) {
    auto link = At<ISecLink>(*links.Get(), i);
    users.push_back(Text(*link.Get(), &ISecLink::get_Name) + ' ' + Text(*link.Get(), &ISecLink::get_LastName));
  }
  EXPECT_EQ(users, (std::vector<std::string>{"Ann Lee", "Olga Other"}));
  ASSERT_EQ(links->Init(std::stol(beta)), S_OK);
  EXPECT_EQ(CountOf(*links.Get()), 2);  // both links, the inactive user's too
}

TEST_F(ProjectTest, AChildListThatFailedToLoadLoadsOnTheNextAccess) {
  auto projects = Create<IProjects>(CLSID_ProjectsObj);
  projects->Add(FullProject("Loaded later").Get());
  ASSERT_EQ(projects->Update(), S_OK) << LastError();
  // Loads the project again, so that its mailbox list has not been filled yet and the getter below
  // has to ask the database.
  ASSERT_EQ(projects->InitId(Get<LONG>(*At<IProject>(*projects.Get(), 0).Get(), &IProject::get_Id)), S_OK);
  auto project = At<IProject>(*projects.Get(), 0);

  world_.Sql("ALTER FUNCTION msp_SvProjectEmailList(int) RENAME TO hidden_email_list");
  ComPtr<IDispatch> child;
  EXPECT_EQ(project->get_Emails(child.GetAddressOf()), E_FAIL);
  EXPECT_FALSE(LastError().empty());
  world_.Sql("ALTER FUNCTION hidden_email_list(int) RENAME TO msp_SvProjectEmailList");
  // The getter has to try the load again once the procedure is back; had it kept an empty list
  // from the failed attempt, the count would be 0.
  EXPECT_EQ(CountOf(*MailboxesOf(*project.Get()).Get()), 2);
}

TEST_F(ProjectTest, CandidateListsFollowTheUsersAndProjects) {
  auto projects = Create<IProjects>(CLSID_ProjectsObj);
  projects->Add(FullProject("Staffed").Get());
  ASSERT_EQ(projects->Update(), S_OK) << LastError();
  std::string project = std::to_string(Get<LONG>(*At<IProject>(*projects.Get(), 0).Get(), &IProject::get_Id));
  std::string candidate = world_.Scalar("INSERT INTO candidate (project_id, recruter, status, first_name) VALUES (" +
                                        project + ", " + std::to_string(recruiters_[0]) + ", 3, 'Zed') RETURNING id");
  world_.Sql("INSERT INTO candidate (project_id, recruter, status) VALUES (" + project + ", 0, 3)");  // nobody's yet
  world_.Sql("INSERT INTO inbox (project_id, subject) VALUES (" + project + ", 'Question')");

  auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
  ASSERT_EQ(candidates->InitOne(std::stol(candidate)), S_OK) << LastError();
  auto loaded = At<ICandidate>(*candidates.Get(), 0);
  // The candidate row holds no manager: the name comes from the owner of its project. The
  // recruiter's name comes from the user id in the row.
  EXPECT_EQ(Text(*loaded.Get(), &ICandidate::get_ManagerName), "Mary Manager");
  EXPECT_EQ(Text(*loaded.Get(), &ICandidate::get_RecruterName), "Ann Lee");

  struct Case {
    LONG user;
    SHORT status;
    LONG submitted;
  };
  // Two candidates of the project have status 3, but the manager gets only Ann's, because the
  // other has no recruiter yet. Ann herself gets none, although the candidate is hers, since she
  // does not own the project.
  for (const Case& c : {Case{manager_, 3, 1}, Case{manager_, 2, 0}, Case{recruiters_[0], 3, 0}}) {
    LogOnUser(c.user);
    ASSERT_EQ(candidates->InitSubmit(c.user, c.status), S_OK) << LastError();
    EXPECT_EQ(CountOf(*candidates.Get()), c.submitted) << c.user << ' ' << c.status;
  }

  LONG outsider = AddUser("otto", "Otto", "Outside", 2);
  auto inbox = Create<IInboxs>(CLSID_InboxsObj);
  // The manager sees the entry as the project's owner and Cid through his link to it. Otto has
  // neither, so his list is empty and the call still succeeds.
  const std::pair<LONG, LONG> inboxes[] = {{manager_, 1}, {recruiters_[2], 1}, {outsider, 0}};
  for (const auto& [user, entries] : inboxes) {
    LogOnUser(user);
    ASSERT_EQ(inbox->InitProjectsByUser(user), S_OK) << LastError();
    EXPECT_EQ(CountOf(*inbox.Get()), entries) << user;
  }
}

}  // namespace
