/*
 * Runs the openssl program to create a key and a certificate valid for two days, at the paths the
 * constructor has stored in its members.
 */
#include "TestCertificate.h"

#include <gtest/gtest.h>

#include "testing/ChildProcess.h"

TestCertificate::TestCertificate(const std::string& folder)
    : certificate(folder + "/cert.pem"), key(folder + "/key.pem") {
  const int status = RunProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                 "-nodes", "-days", "2", "-subj", "/CN=localhost", "-addext",
                                 "subjectAltName=DNS:localhost", "-keyout", key, "-out", certificate})
                         .exitCode;
  // A failure is recorded without ending the constructor, so both paths are set even when no files
  // were written.
  EXPECT_EQ(status, 0) << "openssl could not make the test certificate";
}
