// The HTTP transfer against a real web server on loopback, over plain HTTP
// and over HTTPS with a certificate made for the run: answers, failures by
// status, redirects, time limits, certificate checks, files and aborting.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../HttpPeer.h"
#include "manager/shell/HttpTransfer.h"
#include "testing/TemporaryFolder.h"

namespace {

// What is kept of a transfer after it is gone. lastError holds the HTTP status when the server
// answered with a failure, such as 404, and libcurl's code when the connection failed, such as 28.
struct Result {
  int completions = 0;
  bool failed = false;
  std::string error;
  long lastError = 0;
  std::string text;
};

class HttpTransferTest : public ::testing::Test {
 protected:
  // Run comes back when the addresses are done, so the outcome can be read right after it. The
  // transfer is local, so nothing of it reaches the next fetch; the callback counts the addresses
  // completed, failed ones included.
  static Result Fetch(std::vector<std::string> addresses, CHttpTransfer::TimeLimits limits = {}) {
    CHttpTransfer transfer;
    transfer.SetAddresses(std::move(addresses));
    transfer.SetTimeLimits(limits);
    Result result;
    transfer.Run([&] { ++result.completions; });
    result.failed = transfer.Failed();
    result.error = transfer.ErrorText();
    result.lastError = transfer.LastError();
    result.text = transfer.Text();
    return result;
  }

  // Binary mode, so the bytes are compared just as they were written.
  static std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  HttpPeer peer_;
};

TEST_F(HttpTransferTest, AnswersOverHttpAndHttps) {
  peer_.Serve("Product/Hirobe/version.txt", "342\n");
  struct Case {
    const char* path;
    bool failed;
    const char* error;
    long lastError;
    const char* text;
  };
  const char* const bad = "Failed to receive a valid response from the server";
  // The two hop rows mark the limit: five redirects are followed and "arrived" is read, while with
  // six the run stops at the last redirect and reports its status, 302.
  const Case cases[] = {
      {"/Product/Hirobe/version.txt", false, "", 0, "342\n"},
      {"/missing", true, bad, 404, ""},
      {"/secret", true, bad, 401, ""},
      {"/proxy", true, bad, 407, ""},
      {"/loop", true, bad, 302, ""},  // a redirect loop ends after five redirects
      {"/hop/5", false, "", 0, "arrived"},
      {"/hop/6", true, bad, 302, ""},
      {"/agent", false, "", 0, "ZB/QE Agent/1.0"},
  };
  // The same table goes over both schemes, so status, text and error must not depend on the
  // encryption.
  for (const bool secure : {false, true}) {
    for (const Case& c : cases) {
      const std::string address = secure ? peer_.Https(c.path) : peer_.Http(c.path);
      const Result result = Fetch({address});
      EXPECT_EQ(result.completions, 1) << address;
      EXPECT_EQ(result.failed, c.failed) << address;
      EXPECT_EQ(result.error, c.error) << address;
      // Compared for failures alone; the 0 in the other rows is not checked.
      if (c.failed) {
        EXPECT_EQ(result.lastError, c.lastError) << address;
      }
      EXPECT_EQ(result.text, c.text) << address;
    }
  }
}

// An answer kept in memory is read up to its limit; a larger one is not kept
// at all, and the failure says why.
TEST_F(HttpTransferTest, AnAnswerLargerThanTheMemoryLimitFails) {
  peer_.Serve("big.txt", std::string(64 * 1024, 'x'));
  struct Case {
    std::size_t limit;
    bool failed;
  };
  // The body has 65536 bytes. A limit of 65536 takes it whole, while 65535, one byte less, already
  // fails.
  for (const Case& c : {Case{64 * 1024, false}, Case{64 * 1024 - 1, true}, Case{100, true}}) {
    CHttpTransfer transfer;
    transfer.SetAddresses({peer_.Http("/big.txt")});
    transfer.SetMemoryLimit(c.limit);
    transfer.Run([] {});
    EXPECT_EQ(transfer.Failed(), c.failed) << c.limit;
    if (c.failed) {
      EXPECT_EQ(transfer.ErrorText(),
                "The server's answer is larger than " + std::to_string(c.limit) + " bytes and was not read.");
      // Nothing of the part read so far may be handed out as if it were the answer.
      EXPECT_EQ(transfer.Text(), "");
    } else {
      EXPECT_EQ(transfer.Text().size(), 64u * 1024);
    }
  }
}

TEST_F(HttpTransferTest, ConnectionFailuresNameLibcurlsCode) {
  CHttpTransfer::TimeLimits quick;
  quick.connect = std::chrono::seconds(2);
  // Shorter than the time /slow keeps a client waiting, so that row ends after about a second with
  // code 28.
  quick.whole = std::chrono::seconds(1);
  struct Case {
    std::string label;
    std::string address;
    long code;
  };
  const Case cases[] = {
      {"slow server", peer_.Http("/slow"), 28},  // the time limit runs out
      // The certificate is for "localhost" only.
      {"wrong host name", "https://127.0.0.1:" + std::to_string(peer_.HttpsPort()) + "/agent", 60},
      {"nothing listening", "http://127.0.0.1:1/", 7},
  };
  for (const Case& c : cases) {
    const Result result = Fetch({c.address}, quick);
    EXPECT_EQ(result.completions, 1) << c.label;
    EXPECT_TRUE(result.failed) << c.label;
    // The code shows up twice, in the message and in LastError: with nothing listening the text
    // ends in "Error: 7" and lastError is 7.
    EXPECT_EQ(result.error, "An error occurred connecting to the server, Error: " + std::to_string(c.code)) << c.label;
    EXPECT_EQ(result.lastError, c.code) << c.label;
  }
}

TEST_F(HttpTransferTest, UntrustedCertificateIsRefused) {
  // Without this variable the certificate made for the run has no known issuer, so the fetch must
  // end with code 60 before any text is read.
  const EnvironmentScope untrusted("SSL_CERT_FILE", std::nullopt);
  const Result result = Fetch({peer_.Https("/agent")});
  EXPECT_TRUE(result.failed);
  EXPECT_EQ(result.lastError, 60);
  EXPECT_EQ(result.text, "");
}

TEST_F(HttpTransferTest, AddressesRunInOrderAndAFailureEndsTheRun) {
  peer_.Serve("a.txt", "first");
  peer_.Serve("b.txt", "second");
  peer_.Serve("c.txt", "third");
  // An address without a scheme is fetched over http.
  const std::string bare = peer_.Http("/c.txt").substr(std::string("http://").size());
  Result three = Fetch({peer_.Http("/a.txt"), peer_.Https("/b.txt"), bare});
  // All three addresses report, but the text is that of the last one alone.
  EXPECT_EQ(three.completions, 3);
  EXPECT_FALSE(three.failed) << three.error;
  EXPECT_EQ(three.text, "third");

  Result stopped = Fetch({peer_.Http("/missing"), peer_.Http("/a.txt")});
  // The failed address still counts as completed; a second completion would mean the run had gone
  // on.
  EXPECT_EQ(stopped.completions, 1);
  EXPECT_TRUE(stopped.failed);
  EXPECT_EQ(stopped.text, "") << "the second address was not fetched";
}

TEST_F(HttpTransferTest, FileModeWritesIntoTheDownloadFolder) {
  peer_.Serve("dir/page.txt", "file body");
  TemporaryFolder downloads("kvdownloads");
  CHttpTransfer transfer;
  transfer.SetMemoryMode(false);
  // The file takes the last part of the address as its name, so "dir/page.txt" lands as "page.txt"
  // directly in this folder.
  transfer.SetDownloadFolder(downloads.path() + "/");
  transfer.SetAddresses({peer_.Https("/dir/page.txt"), peer_.Http("/missing")});
  int completions = 0;
  transfer.Run([&] { ++completions; });
  // The failure comes second, after the first file is complete, and that file must survive it.
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(transfer.Failed());
  EXPECT_EQ(ReadFile(downloads.Join("page.txt")), "file body");
  // The failed address's file does not stay.
  EXPECT_EQ(downloads.Entries(), std::vector<std::string>{"page.txt"});
}

TEST_F(HttpTransferTest, WorkerReportsThroughTheEventLoopAndStopsWhenAborted) {
  int argc = 1;
  // QCoreApplication keeps using argc and argv, so they are declared before it and outlive it.
  char name[] = "http_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  peer_.Serve("a.txt", "first");

  CHttpTransfer transfer;
  int completions = 0;
  // With app as the context, a report from the worker is queued and runs in this thread, so a
  // plain int will do.
  QObject::connect(&transfer, &CHttpTransfer::Completed, &app, [&] { ++completions; });
  transfer.SetAddresses({peer_.Http("/a.txt")});
  transfer.Get(true);
  // The count is already 1 here, so Get(true) has both waited for the worker and let its queued
  // report through.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(transfer.Text(), "first");

  // Aborted while the server keeps it waiting: nothing more is reported.
  std::atomic<int> direct = 0;
  // Without a context object the handler runs in the thread that emits the signal, hence the
  // atomic. It would notice a report that never got as far as the event loop.
  QObject::connect(&transfer, &CHttpTransfer::Completed, [&] { ++direct; });
  transfer.SetAddresses({peer_.Http("/slow"), peer_.Http("/a.txt")});
  transfer.Get(false);
  // Gives the worker time to get into the slow request, so that Abort meets it in the middle.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(transfer.IsRunning());
  transfer.Abort();
  transfer.Close();
  EXPECT_FALSE(transfer.IsRunning());
  // Lets a report still in the queue come through before the count is checked; it must remain at
  // the 1 of the first run.
  QCoreApplication::processEvents();
  EXPECT_EQ(direct, 0);
  EXPECT_EQ(completions, 1);
}

}  // namespace
