#pragma once
// The start-up of the test's known user as the window tests of the whole main
// window need it: the converter and parser registered, the user logged on
// with a complete mail account (so the mail commands open their windows),
// the rights of his level and the shared collections loaded.

#include <gtest/gtest.h>

#include <string>

#include "flow/testing/FlowTestEnvironment.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/SharedCollections.h"
#include "testing/LibraryRegistration.h"

inline void StartAsKnownUser() {
  for (const char* library : {KVPARSING_PATH, KVCONVERT_PATH}) RegisterLibrary(library);
  std::string error;
  ASSERT_TRUE(gc_user.Init(Bstr(FlowTestEnvironment::kLogin), Bstr(FlowTestEnvironment::kPassword), error)) << error;
  gc_user.SetSmtpLogin("tester");
  gc_user.SetSmtpServer("smtp.example.com");
  gc_user.SetSmtpPort(25);
  SetNonPermittedCommands(gc_user.GetAccessLevel());
  ASSERT_FALSE(CreateSharedCollections().has_value());
}
