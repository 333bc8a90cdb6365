#pragma once
// A logged-on test whose user sends through a real SMTP sink on loopback:
// one sink per test suite (STARTTLS before AUTH, its certificate trusted for
// the test), the mail library registered, and the user's outgoing account
// pointed at the sink.

#include <memory>
#include <string>

#include "MailTestSupport.h"
#include "SmtpSink.h"
#include "TestCertificate.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/LoginInfo.h"
#include "testing/EnvironmentScope.h"
#include "testing/LibraryRegistration.h"
#include "testing/TemporaryFolder.h"

class MailSenderTest : public LoggedOnTest {
 protected:
  static constexpr const char* kSenderAddress = "terry@agency.example";

  static void SetUpTestSuite() {
    sinkFolder_ = std::make_unique<TemporaryFolder>();
    certificate_ = std::make_unique<TestCertificate>(sinkFolder_->path());
    sink_ = std::make_unique<SmtpSink>(sinkFolder_->path(), *certificate_);
  }
  static void TearDownTestSuite() {
    sink_.reset();
    certificate_.reset();
    sinkFolder_.reset();
  }

  void SetUp() override {
    LoggedOnTest::SetUp();
    RegisterLibrary(KVMAIL_PATH);
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    UseSmtpSink();
    sink_->Take();
  }

  // The logged-on user's outgoing account: the sink's STARTTLS port.
  static void UseSmtpSink() {
    gc_user.SetSmtpServer("localhost");
    gc_user.SetSmtpPort(PortArg(sink_->startTlsPort()));
    gc_user.SetSmtpLogin(SmtpSink::kUser);
    gc_user.SetSmtpPwd(SmtpSink::kPassword);
    gc_user.SetAuthType(3);
    gc_user.SetSsl(0);
    gc_user.SetEmailAddress(kSenderAddress);
  }

  static inline std::unique_ptr<TemporaryFolder> sinkFolder_;
  static inline std::unique_ptr<TestCertificate> certificate_;
  static inline std::unique_ptr<SmtpSink> sink_;

  EnvironmentScope trustedCertificate_{"SSL_CERT_FILE", certificate_->certificate};
};
