#pragma once
// A data-object test's world: a private registry in which the engine and the
// data-object libraries are registered, connection settings that point at a
// test database of the test's own, and, as the client starts, a known
// active administrator logged on (the connections act for him). The
// process's connections are the client's unless a test's engine makes them
// the server's.

#include <string>

#include "db/testing/DatabaseTestEnvironment.h"

class FlowTestEnvironment : public DatabaseTestEnvironment {
 public:
  enum class Logon { KnownAdministrator, Nobody };

  static constexpr const char* kLogin = "tester";
  static constexpr const char* kPassword = "Tester's secret 1";
  static constexpr const char* kFirstName = "Terry";
  static constexpr const char* kLastName = "Tester";

  // The test database in the fast test cluster, or in the durable one.
  explicit FlowTestEnvironment(TestCluster::Durability durability = TestCluster::Durability::Fast,
                               Logon logon = Logon::KnownAdministrator);
  explicit FlowTestEnvironment(Logon logon) : FlowTestEnvironment(TestCluster::Durability::Fast, logon) {}
  // The process's connections act for nobody again.
  ~FlowTestEnvironment();

  // Stores a user with a password directly in the database; gives its id.
  long AddUser(const std::string& login, const std::string& password, int accessLevel, bool active = true) {
    return AddUser(Database().Connection(), login, password, accessLevel, active);
  }
  static long AddUser(PGconn* database, const std::string& login, const std::string& password, int accessLevel,
                      bool active = true);
  // Stores the known administrator in the database the registry names
  // (reached through `database`) and logs him on.
  static void LogOnKnownAdministrator(PGconn* database);
  // Logs on through the users collection, as the client does; the process's
  // connections act for that user from then on. Fails the test when the
  // logon is refused.
  static void LogOn(const std::string& login, const std::string& password);
  // The process's connections act for nobody.
  static void LogOff();
  // The process's connections are the server's (and act for nobody), as in
  // KVServer; or the client's again, acting for nobody until a logon.
  static void ActAsServer();
  static void ActAsClient();
  // Logs the known administrator on again.
  static void LogOnKnownAdministratorAgain() { LogOn(kLogin, kPassword); }
};
