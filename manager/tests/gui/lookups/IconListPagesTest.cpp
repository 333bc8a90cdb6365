// The popup menus of the icon-list pages (clients, users, projects) against a
// test database: their entries, Edit and Remove offered only while the list
// has rows, and each entry running the page's own command. And their
// refresh for a user the page is barred for.

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "manager/controls/PageView.h"
#include "manager/lookup/FormClients.h"
#include "manager/projects/ProjectForm.h"
#include "manager/tests/gui/LookupFormTest.h"
#include "manager/users/UsersForm.h"

namespace {

struct MenuEntry {
  std::string text;
  bool enabled;
  bool operator==(const MenuEntry&) const = default;
};

void PrintTo(const MenuEntry& entry, std::ostream* out) { *out << entry.text << (entry.enabled ? "" : " (off)"); }

class IconListPagesTest : public LookupFormTest {
 protected:
  // The menu as the list's right click shows it; separators as "-".
  static std::vector<MenuEntry> MenuOf(QWidget& form) {
    auto* list = form.findChild<QListWidget*>();
    emit list->customContextMenuRequested(QPoint(5, 5));
    auto* menu = form.findChild<QMenu*>();
    std::vector<MenuEntry> entries;
    for (QAction* action : menu->actions())
      entries.push_back({action->isSeparator() ? "-" : action->text().toStdString(), action->isEnabled()});
    menu->close();
    return entries;
  }

  static QAction* Entry(QWidget& form, const char* text) {
    for (QAction* action : form.findChild<QMenu*>()->actions())
      if (action->text().startsWith(text)) return action;
    ADD_FAILURE() << "no entry " << text;
    return nullptr;
  }
};

TEST_F(IconListPagesTest, EachPagesMenuOffersItsCommandsAndRunsThem) {
  struct Case {
    const char* page;
    std::function<std::unique_ptr<CPageView>()> make;
    const char* editText;
    int rowsBefore;  // rows of the fixture; refreshing shows one more
    const char* addRow;
  };
  const Case cases[] = {
      {"clients", [] { return std::make_unique<CFormClients>(); }, "Edit\tEnter", 0,
       "INSERT INTO client (name) VALUES ('Acme Corp')"},
      {"users", [] { return std::make_unique<CUsersForm>(); }, "Properties\tEnter", 1,
       "INSERT INTO app_user (login, password_hash, first_name, last_name, access_level)"
       " VALUES ('rita', 'x', 'Rita', 'Recruiter', 2)"},
      {"projects", [] { return std::make_unique<CProjectForm>(); }, "Properties\tEnter", 0,
       "INSERT INTO project (name, status) VALUES ('Alpha', 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    std::unique_ptr<CPageView> form = c.make();
    form->resize(760, 560);
    form->show();
    form->OnRefresh();
    ASSERT_EQ(form->findChild<QListWidget*>()->count(), c.rowsBefore);

    const bool rows = c.rowsBefore > 0;
    std::vector<MenuEntry> expected = {{"Add\tIns", true}, {c.editText, rows},          {"Remove\tCtrl+Del", rows},
                                       {"-", true},        {"Refresh\tShift+F5", true}, {"-", true},
                                       {"Close", true}};
    EXPECT_EQ(MenuOf(*form), expected);

    world_.Sql(c.addRow);
    Entry(*form, "Refresh")->trigger();
    EXPECT_EQ(form->findChild<QListWidget*>()->count(), c.rowsBefore + 1);
    expected[1].enabled = expected[2].enabled = true;
    EXPECT_EQ(MenuOf(*form), expected);
    // Close goes to the main window's Main page (FrameCommandTableTest); it
    // closes no window.
    Entry(*form, "Close")->trigger();
    EXPECT_TRUE(form->isVisible());
  }
}

// Shown to a user the page is barred for, a refresh leaves the list empty
// and the "edit" link off, whatever the page showed before.
TEST_F(IconListPagesTest, ARefreshForABarredUserLeavesTheEditLinkOff) {
  world_.Sql("INSERT INTO client (name) VALUES ('Acme Corp')");
  world_.Sql(
      "INSERT INTO app_user (login, first_name, password_hash, access_level, active) VALUES "
      "('rita', 'Rita', crypt('Rita secret 1', gen_salt('bf', 4)), 2, true)");
  struct Case {
    const char* page;
    std::function<std::unique_ptr<CPageView>()> make;
    const char* editLink;
  };
  const Case cases[] = {
      {"clients", [] { return std::make_unique<CFormClients>(); }, "editClientLink"},
      {"users", [] { return std::make_unique<CUsersForm>(); }, "editUserLink"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    std::unique_ptr<CPageView> form = c.make();
    form->resize(760, 560);
    form->show();
    form->OnRefresh();
    auto* editLink = form->findChild<QWidget*>(c.editLink);
    ASSERT_NE(editLink, nullptr);
    ASSERT_GT(form->findChild<QListWidget*>()->count(), 0);
    EXPECT_TRUE(editLink->isEnabled());

    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr("rita"), Bstr("Rita secret 1"), error)) << error;
    SetNonPermittedCommands(CLoginInfo::kRecruiter);
    form->OnRefresh();
    EXPECT_EQ(form->findChild<QListWidget*>()->count(), 0);
    EXPECT_FALSE(editLink->isEnabled());

    FlowTestEnvironment::LogOnKnownAdministratorAgain();
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    SetNonPermittedCommands(CLoginInfo::kAdministrator);
  }
}

}  // namespace
