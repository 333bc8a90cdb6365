#pragma once
// A test with a user logged on, as the client starts: the data-object world
// (a fresh test database with the schema, the libraries registered in a
// registry of the test's own pointing at it) with its known active
// administrator logged on with IUsers::GetCurrent. Tests of the windows
// build on it.

#include <gtest/gtest.h>

#include "flow/NLFlow.h"
#include "flow/testing/FlowTestEnvironment.h"

class LoggedOnTest : public ::testing::Test {
 protected:
  static constexpr const char* kLogin = FlowTestEnvironment::kLogin;
  static constexpr const char* kPassword = FlowTestEnvironment::kPassword;
  static constexpr const char* kFirstName = FlowTestEnvironment::kFirstName;
  static constexpr const char* kLastName = FlowTestEnvironment::kLastName;
  static constexpr SHORT kAccessLevel = 0;  // administrator

  void SetUp() override;

  // The logged-on user, as the logon check handed it out.
  IUser& CurrentUser() { return *currentUser_.Get(); }
  // Its id in the database.
  LONG CurrentUserId();

  FlowTestEnvironment world_;

 private:
  void LogOn();

  ComPtr<IUsers> logon_;
  ComPtr<IUser> currentUser_;
};
