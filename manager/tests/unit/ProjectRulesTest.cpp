// The project pages' decisions without a window: rights, the name and client
// rules, the texts of the owner and recruiter lists and of the questions.

#include <gtest/gtest.h>

#include "manager/projects/ProjectRules.h"

namespace {

// Level 0 has both rights and level 1 may manage but not change the owner. Other levels, including
// -1, get neither, so an unexpected level gains nothing.
TEST(ProjectRulesTest, OnlyManagersAndAdministratorsManageProjectsAndOnlyAdministratorsChangeTheOwner) {
  struct Case {
    SHORT level;
    bool manage;
    bool changeOwner;
  };
  const Case cases[] = {{0, true, true}, {1, true, false}, {2, false, false}, {3, false, false}, {-1, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(CProjectRules::MayManageProjects(c.level), c.manage) << c.level;
    EXPECT_EQ(CProjectRules::MayChangeOwner(c.level), c.changeOwner) << c.level;
  }
}

TEST(ProjectRulesTest, ANameNeedsMoreThanBlanksAndIsStoredTrimmed) {
  struct Case {
    const char* typed;
    bool hasName;
    const char* stored;
  };
  // Tabs and line ends count as blanks. Blanks inside a name stay: "  Java developers  " is stored
  // as "Java developers".
  const Case cases[] = {{"", false, ""},
                        {"   ", false, ""},
                        {"\t \r\n", false, ""},
                        {"Java", true, "Java"},
                        {"  Java developers  ", true, "Java developers"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CProjectRules::HasName(c.typed), c.hasName) << c.typed;
    EXPECT_EQ(CProjectRules::StoredName(c.typed), c.stored) << c.typed;
  }
}

TEST(ProjectRulesTest, NoClientIsOneValueWhateverTheChoice) {
  struct Case {
    int choice;
    const char* entry;
    const char* name;
  };
  // A negative choice gives "Non client" whatever the entry says, so the text "Create new client"
  // does not become a client's name. An empty entry does the same even with a valid choice such as
  // 3.
  const Case cases[] = {{-1, "Non client", "Non client"},
                        {-2, "Create new client", "Non client"},
                        {0, "Acme", "Acme"},
                        {3, "", "Non client"}};
  for (const Case& c : cases) EXPECT_EQ(CProjectRules::ClientNameFor(c.choice, c.entry), c.name) << c.choice;
}

TEST(ProjectRulesTest, ListTexts) {
  // The fourth argument is shown before the third, after a comma and two blanks. Level 2 has no
  // role text, which leaves the parentheses empty.
  EXPECT_EQ(CProjectRules::OwnerEntryText("ada", 0, "Ada", "Admin"), "ada (Administartor),  Admin Ada");
  EXPECT_EQ(CProjectRules::OwnerEntryText("mary", 1, "Mary", "Manager"), "mary (Manager),  Manager Mary");
  EXPECT_EQ(CProjectRules::OwnerEntryText("rita", 2, "Rita", "Roe"), "rita (),  Roe Rita");
  EXPECT_EQ(CProjectRules::RecruiterText("Ann", "Lee"), "Ann Lee");
  // When the first flag is true the status is "Active" whatever the second says; the second only
  // separates "Stopped" from "Disabled".
  EXPECT_EQ(CProjectRules::RecruiterStatus(true, false), "Active");
  EXPECT_EQ(CProjectRules::RecruiterStatus(false, false), "Disabled");
  EXPECT_EQ(CProjectRules::RecruiterStatus(true, true), "Active");
  EXPECT_EQ(CProjectRules::RecruiterStatus(false, true), "Stopped");
}

TEST(ProjectRulesTest, QuestionsAndCaptions) {
  // Only an empty text closes without a question. A single blank already asks, although HasName
  // does not accept it as a name.
  EXPECT_FALSE(CProjectRules::CloseNeedsQuestion(""));
  EXPECT_TRUE(CProjectRules::CloseNeedsQuestion(" "));
  EXPECT_TRUE(CProjectRules::CloseNeedsQuestion("J"));
  EXPECT_EQ(CProjectRules::SheetCaption("Java"), "Project Properties - Java");
  EXPECT_EQ(CProjectRules::SheetCaption(""), "Project Properties - ");
  EXPECT_EQ(CProjectRules::RemoveQuestion("Java"), "Are you sure you want to remove the 'Java' Project?");
}

}  // namespace
