#pragma once
// A real web server on loopback for the client's HTTP tests (http_peer.py):
// plain HTTP and HTTPS with a certificate for "localhost" made for the run,
// serving the files a test writes and a few paths of fault cases (see the
// script). The certificate is trusted through SSL_CERT_FILE while the peer lives.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TestCertificate.h"
#include "testing/ChildProcess.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"

class HttpPeer {
 public:
  HttpPeer() : certificate_(folder_.path()), trust_("SSL_CERT_FILE", certificate_.certificate) {
    std::filesystem::create_directories(Root());
    ProgramOptions options;
    options.output = ProgramOptions::Stream::Capture;
    process_ = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/python3", HTTP_PEER_SCRIPT, Root(),
                                                                       certificate_.certificate, certificate_.key},
                                              options);
    std::istringstream ports(process_->ReadLine());
    ports >> httpPort_ >> httpsPort_;
    EXPECT_GT(httpPort_, 0) << "the web server did not start";
    EXPECT_GT(httpsPort_, 0);
  }

  // "http://127.0.0.1:<port>" + path.
  std::string Http(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(httpPort_) + path; }
  // "https://localhost:<port>" + path: the name the certificate is for.
  std::string Https(const std::string& path) const { return "https://localhost:" + std::to_string(httpsPort_) + path; }
  int HttpsPort() const { return httpsPort_; }

  // Writes a file the server then serves at "/" + relative path.
  void Serve(const std::string& path, const std::string& content) const {
    const std::filesystem::path file = Root() + "/" + path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

 private:
  std::string Root() const { return folder_.path() + "/www"; }

  TemporaryFolder folder_{"kvhttp"};
  TestCertificate certificate_;
  EnvironmentScope trust_;
  std::unique_ptr<ChildProcess> process_;
  int httpPort_ = 0;
  int httpsPort_ = 0;
};
