#pragma once
// A self-signed certificate for "localhost" (and nothing else), made with
// openssl for one test run. The tests trust it through SSL_CERT_FILE.

#include <string>

struct TestCertificate {
  // Writes cert.pem and key.pem into the folder.
  explicit TestCertificate(const std::string& folder);

  std::string certificate;
  std::string key;
};
