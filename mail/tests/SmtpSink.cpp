/*
 * Runs the SMTP sink script as a child process and hands its messages to the tests. Start gives
 * the script a folder, the certificate and the login, then reads the ports from its first output
 * line. After that the folder is the channel: the script leaves a .eml and a .meta for each
 * message, and Take reads and deletes the pairs.
 */
#include "SmtpSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "MailTestSupport.h"

SmtpSink::SmtpSink(const std::string& folder, const TestCertificate& certificate) : folder_(folder + "/sink") {
  Start(certificate);
}

// gtest's ASSERT macros need a void function and can't stand in a constructor. A failed one
// returns to the constructor, which still completes the object.
void SmtpSink::Start(const TestCertificate& certificate) {
  std::filesystem::create_directories(folder_);
  // Debian's interpreter, which has python3-aiosmtpd, whatever else is on PATH.
  // It says its ports on its first line.
  ProgramOptions options;
  options.output = ProgramOptions::Stream::Capture;
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/usr/bin/python3", "-W", "ignore", SMTP_SINK_SCRIPT, folder_, certificate.certificate,
                               certificate.key, kUser, kPassword},
      options);
  std::istringstream ports(process_->ReadLine());
  // A missing or short line leaves the ports it lacks at 0, which the assertions below catch.
  ports >> startTlsPort_ >> tlsPort_ >> clearPort_;
  ASSERT_GT(startTlsPort_, 0) << "the SMTP sink did not start";
  ASSERT_GT(tlsPort_, 0);
  ASSERT_GT(clearPort_, 0);
}

std::vector<SmtpSink::Received> SmtpSink::Take() {
  std::vector<Received> received;
  for (const std::string& name : FilesIn(folder_)) {
    // The length is tested first because size() - 4 would wrap round for a shorter name.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".eml") continue;
    const std::string base = folder_ + "/" + name.substr(0, name.size() - 4);
    Received message;
    message.data = ReadFile(base + ".eml");
    std::istringstream meta(ReadFile(base + ".meta"));
    for (std::string line; std::getline(meta, line);) {
      // Split at the first "=", so a value may hold more of them. "rcpt" comes once for each
      // recipient.
      std::size_t equals = line.find('=');
      std::string key = line.substr(0, equals), value = line.substr(equals + 1);
      if (key == "mail_from") message.mailFrom = value;
      if (key == "rcpt") message.recipients.push_back(value);
      if (key == "mechanism") message.mechanism = value;
      if (key == "tls") message.tls = value == "1";
    }
    std::filesystem::remove(base + ".eml");
    std::filesystem::remove(base + ".meta");
    received.push_back(std::move(message));
  }
  return received;
}
