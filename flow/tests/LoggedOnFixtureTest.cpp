// The logged-on fixture the tests of the windows start from.

#include <stdlib.h>

#include <string>

#include "FlowTest.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "flow/testing/LoggedOnTest.h"

namespace {

// Checks the state that LoggedOnTest gives to a test before its body runs: the user's fields in
// memory, the single user row and the settings that lead to the test's own database, and a data
// object reading that same user back.
class LoggedOnFixtureTest : public LoggedOnTest {};

TEST_F(LoggedOnFixtureTest, TheKnownAdministratorIsLoggedOn) {
  EXPECT_EQ(Text(CurrentUser(), &IUser::get_Login), "tester");
  EXPECT_EQ(Text(CurrentUser(), &IRecordShape::get_Name), "Terry");
  EXPECT_EQ(Text(CurrentUser(), &IUser::get_LastName), "Tester");
  EXPECT_EQ(Get<SHORT>(CurrentUser(), &IUser::get_AccessLevel), 0);
  EXPECT_EQ(Get<LONG>(CurrentUser(), &IUser::get_Active), 1);
  EXPECT_TRUE(Get<Bstr>(CurrentUser(), &IUser::get_PwdA).IsNull());  // the logon never hands it out
  EXPECT_GT(CurrentUserId(), 0);
}

TEST_F(LoggedOnFixtureTest, TheUserIsTheOnlyOneInADatabaseOfTheTestsOwn) {
  // Column gives one string for each row, so equality with a one-element list also proves that
  // there is no second user.
  EXPECT_EQ(world_.Column("SELECT id || ':' || login || ':' || access_level || ':' || active FROM app_user"),
            std::vector<std::string>{std::to_string(CurrentUserId()) + ":tester:0:true"});
  // Hashing the password with the stored hash as salt gives that hash again if the password is
  // right. The doubled quote is SQL's way to write one apostrophe.
  EXPECT_EQ(world_.Scalar("SELECT crypt('Tester''s secret 1', password_hash) = password_hash FROM app_user"), "t");

  CRegistrySettings store(settings::kKeyDatabase);
  EXPECT_STREQ(store.GetString(settings::kDatabase), world_.Database().name().c_str());
  EXPECT_STREQ(getenv("KV_REGISTRY"), (world_.Folder() + "/registry.reg").c_str());
}

TEST_F(LoggedOnFixtureTest, TheDataObjectsReadTheSameDatabase) {
  auto users = Create<IUsers>(CLSID_UsersObj);
  ASSERT_EQ(users->SelectCurrent(CurrentUserId()), S_OK) << LastError();
  ASSERT_EQ(CountOf(*users.Get()), 1);
  EXPECT_EQ(Text(*At<IUser>(*users.Get(), 0).Get(), &IUser::get_Login), "tester");
}

}  // namespace
