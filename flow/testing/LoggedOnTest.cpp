/*
 * Logs the known administrator on in SetUp through a users collection and keeps the single record
 * it yields as the current user; a refused logon is a fatal failure, so no test body runs without
 * one.
 */
#include "flow/testing/LoggedOnTest.h"

#include <string>

void LoggedOnTest::SetUp() { ASSERT_NO_FATAL_FAILURE(LogOn()); }

LONG LoggedOnTest::CurrentUserId() {
  LONG id = 0;
  EXPECT_EQ(currentUser_->get_Id(&id), S_OK);
  return id;
}

void LoggedOnTest::LogOn() {
  ASSERT_EQ(CreateInstance(CLSID_UsersObj, &logon_), S_OK);
  ASSERT_EQ(logon_->GetCurrent(Bstr(kLogin), Bstr(kPassword)), S_OK) << ComError(E_FAIL).Description();
  LONG count = 0;
  logon_->get_Count(&count);
  ASSERT_EQ(count, 1) << "the known user could not log on";
  Variant item;
  ASSERT_EQ(logon_->Item(Variant(LONG{0}), &item), S_OK);
  currentUser_ = QueryTo<IUser>(item.pdispVal());
  ASSERT_TRUE(currentUser_);
}
