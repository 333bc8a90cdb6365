#pragma once
// The world of the project-object tests: a test database with a few users,
// and helpers to reach a project's child lists.

#include <string>
#include <vector>

#include "FlowTest.h"

class ProjectWorld : public ::testing::Test {
 protected:
  // A user stored directly in the table, whose password is his login.
  LONG AddUser(const std::string& login, const std::string& first, const std::string& last, int level,
               bool active = true) {
    return std::stol(
        world_.Scalar("INSERT INTO app_user (login, password_hash, first_name, last_name, access_level, "
                      "active) VALUES ('" +
                      login + "', kv_password_hash('" + login + "'), '" + first + "', '" + last + "', " +
                      std::to_string(level) + ", " + (active ? "true" : "false") + ") RETURNING id"));
  }
  // Logs on the user of that id (see AddUser).
  void LogOnUser(LONG id) {
    const std::string login = world_.Scalar("SELECT login FROM app_user WHERE id = " + std::to_string(id));
    FlowTestEnvironment::LogOn(login, login);
  }

  LONG AddIndustry(const std::string& name) {
    return std::stol(world_.Scalar("INSERT INTO industry (name) VALUES ('" + name + "') RETURNING id"));
  }

  LONG AddClient(const std::string& name) {
    return std::stol(world_.Scalar("INSERT INTO client (name) VALUES ('" + name + "') RETURNING id"));
  }

  // A child list of a project, as interface I.
  template <class I>
  static ComPtr<I> ChildOf(IProject& project, HRESULT (IProject::*getter)(IDispatch**)) {
    ComPtr<IDispatch> child;
    EXPECT_EQ((project.*getter)(child.GetAddressOf()), S_OK) << LastError();
    return QueryTo<I>(child.Get());
  }
  static ComPtr<IEmails> MailboxesOf(IProject& project) { return ChildOf<IEmails>(project, &IProject::get_Emails); }
  static ComPtr<ISecLinks> LinksOf(IProject& project) { return ChildOf<ISecLinks>(project, &IProject::get_SecLinks); }
  static ComPtr<IIndustryLinks> IndustriesOf(IProject& project) {
    return ChildOf<IIndustryLinks>(project, &IProject::get_IndustryLinks);
  }

  FlowTestEnvironment world_;
};
