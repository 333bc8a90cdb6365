#pragma once
// The aiosmtpd sink of smtp_sink.py: one port that requires STARTTLS before
// AUTH, one with implicit TLS, one without TLS that would take AUTH in clear;
// user "mailer", password "letmein". Messages
// to "@refused.example" are refused with 550.

#include <memory>
#include <string>
#include <vector>

#include "TestCertificate.h"
#include "testing/ChildProcess.h"

class SmtpSink {
 public:
  static constexpr const char* kUser = "mailer";
  static constexpr const char* kPassword = "letmein";

  struct Received {
    std::string data;
    std::string mailFrom;
    std::vector<std::string> recipients;
    std::string mechanism;  // "LOGIN", "PLAIN"
    bool tls = false;
  };

  SmtpSink(const std::string& folder, const TestCertificate& certificate);

  int startTlsPort() const { return startTlsPort_; }
  int tlsPort() const { return tlsPort_; }
  int clearPort() const { return clearPort_; }

  // The messages received since the last call, oldest first.
  std::vector<Received> Take();

 private:
  void Start(const TestCertificate& certificate);

  std::string folder_;
  int startTlsPort_ = 0;
  int tlsPort_ = 0;
  int clearPort_ = 0;
  std::unique_ptr<ChildProcess> process_;
};
