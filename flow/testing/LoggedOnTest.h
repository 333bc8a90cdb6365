#pragma once
// A test with a user logged on, as the client starts: the data-object world
// (a fresh test database with the schema, the libraries registered in a
// registry of the test's own pointing at it), a known active administrator
// saved through the users collection, and that user logged on with
// IUsers::GetCurrent. Tests of the windows build on it.

#include <gtest/gtest.h>

#include "flow/NLFlow.h"
#include "flow/testing/FlowTestEnvironment.h"

class LoggedOnTest : public ::testing::Test {
 protected:
  static constexpr const char* kLogin = "tester";
  static constexpr const char* kPassword = "Tester's secret 1";
  static constexpr const char* kFirstName = "Terry";
  static constexpr const char* kLastName = "Tester";
  static constexpr SHORT kAccessLevel = 0;  // administrator

  void SetUp() override;

  // The logged-on user, as the logon check handed it out.
  IUser& CurrentUser() { return *currentUser_.Get(); }
  // Its id in the database.
  LONG CurrentUserId();

  FlowTestEnvironment world_;

 private:
  void SaveKnownUser();
  void LogOn();

  ComPtr<IUsers> logon_;
  ComPtr<IUser> currentUser_;
};
