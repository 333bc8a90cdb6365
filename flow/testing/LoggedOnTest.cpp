#include "flow/testing/LoggedOnTest.h"

#include <string>

void LoggedOnTest::SetUp() {
  ASSERT_NO_FATAL_FAILURE(SaveKnownUser());
  ASSERT_NO_FATAL_FAILURE(LogOn());
}

LONG LoggedOnTest::CurrentUserId() {
  LONG id = 0;
  EXPECT_EQ(currentUser_->get_Id(&id), S_OK);
  return id;
}

void LoggedOnTest::SaveKnownUser() {
  ComPtr<IUsers> users;
  ComPtr<IUser> user;
  ASSERT_EQ(CreateInstance(CLSID_UsersObj, &users), S_OK);
  ASSERT_EQ(CreateInstance(CLSID_UserObj, &user), S_OK);
  user->put_New(1);
  user->put_Name(Bstr(kFirstName));
  user->put_LastName(Bstr(kLastName));
  user->put_Login(Bstr(kLogin));
  user->put_Pwd(Bstr(kPassword));
  user->put_Active(1);
  user->put_AccessLevel(kAccessLevel);
  ASSERT_EQ(users->Add(user.Get()), S_OK);
  ASSERT_EQ(users->UpdateItem(0), S_OK) << ComError(E_FAIL).Description();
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
