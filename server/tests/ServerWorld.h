#pragma once
// The world of the server's session tests: a test database with the schema
// and seed tables, a private registry with every library registered, a
// Dovecot POP3 server and an SMTP sink on loopback, and a program folder of
// the test's own. Projects and their mailboxes are stored in the database;
// an engine is started, runs sessions and is stopped by the helpers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DovecotServer.h"
#include "MailTestSupport.h"
#include "RecordingSink.h"
#include "SmtpSink.h"
#include "TestCertificate.h"
#include "TestMessages.h"
#include "com/Com.h"
#include "flow/testing/FlowTestEnvironment.h"
#include "server/engine/ServerEngine.h"
#include "testing/EnvironmentScope.h"

class ServerWorld : public ::testing::Test {
 protected:
  ServerWorld() = default;
  // A world whose database is in the durable test cluster, for the tests
  // that stop the database or kill the server in the middle of a commit.
  explicit ServerWorld(TestCluster::Durability durability)
      : world_(durability, FlowTestEnvironment::Logon::Nobody), durability_(durability) {}

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // A mailbox user of this test: the test's name in lower case + suffix.
  std::string User(const std::string& suffix = "") const;
  // An active project with one POP3 mailbox (address, user) on the Dovecot
  // server: plain POP3 (STARTTLS), or POP3 over implicit TLS with `ssl`.
  LONG AddProject(const std::string& name, const std::string& address, const std::string& user, bool ssl = false);
  // Puts the messages into the user's mailbox, in this order. The mailbox
  // must be empty: one delivery per filling.
  void Deliver(const std::string& user, const std::vector<TestMessage>& messages);
  void DeliverTexts(const std::string& user, const std::vector<std::string>& texts);
  // The subjects of the messages left in the mailbox, sorted; kUnreadable
  // for a message the mail component cannot read, kTooLarge for one it does
  // not fetch.
  std::vector<std::string> SubjectsLeft(const std::string& user);
  static constexpr const char* kUnreadable = "<unreadable>";
  static constexpr const char* kTooLarge = "<too large>";
  // Settings of the queue sender pointing at the SMTP sink; the reply text.
  void UseSmtpSink();
  void WriteProgramFile(const std::string& name, const std::string& text);

  // A new engine, opened; returns when its first session has ended. `prepare`
  // is given the engine before it opens.
  std::unique_ptr<CServerEngine> StartEngine(const std::function<void(CServerEngine&)>& prepare = {});
  // One more session ("Receive E-mails"); returns when it has ended.
  void RunSession(CServerEngine& engine);
  // Exit: returns when the engine has reached its exit point.
  void Exit(std::unique_ptr<CServerEngine>& engine);

  std::string Scalar(const std::string& query) { return world_.Scalar(query); }
  std::vector<std::string> Column(const std::string& query) { return world_.Column(query); }
  int Count(const std::string& query) { return std::stoi(world_.Scalar(query)); }

  static inline std::unique_ptr<TemporaryFolder> serverFolder_;
  static inline std::unique_ptr<TestCertificate> certificate_;
  static inline std::unique_ptr<DovecotServer> dovecot_;
  static inline std::unique_ptr<SmtpSink> smtp_;

  // The test servers' certificate is trusted while the test runs.
  EnvironmentScope trustedCertificate_{"SSL_CERT_FILE", certificate_->certificate};
  // The server logs on nobody: its engine acts as the server.
  FlowTestEnvironment world_{FlowTestEnvironment::Logon::Nobody};
  const TestCluster::Durability durability_ = TestCluster::Durability::Fast;
  TemporaryFolder home_;
  std::string programFolder_;
  RecordingSink sink_;
};
