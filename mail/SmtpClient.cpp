/*
 * Keeps one libcurl handle per connection and switches it between two uses, a bare SMTP command
 * and a mail transfer. Open logs in on a local connection and stores it in connection_ only once
 * the server has answered well, so Send and Quit never meet a half-opened one. Send sets the
 * handle up for one message and then puts it back into the command state, because recipients and
 * message data belong to that call alone. Quit sends its command in the same state and gives up
 * the connection.
 */
#include "mail/SmtpClient.h"

#include <algorithm>
#include <string>

#include "com/ComError.h"
#include "mail/MailFailure.h"

namespace kvmail {
namespace {

struct SlistFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistFree>;

// With no recipients set, libcurl sends the custom request as a command instead of starting a
// mail. A null `command` only clears what an earlier message left on the handle.
void Command(CurlConnection& connection, const char* command) {
  curl_easy_setopt(connection.handle(), CURLOPT_CUSTOMREQUEST, command);
  curl_easy_setopt(connection.handle(), CURLOPT_MAIL_RCPT, static_cast<curl_slist*>(nullptr));
  connection.SetUpload({});
  connection.CollectBody(nullptr, 0);
}

// What to change when TLS could not be had: libcurl refuses right after the
// server's EHLO answer names no STARTTLS, and a login never goes in clear.
std::string TlsRemedy(const ServerAddress& address, CURLcode code) {
  if (code != CURLE_USE_SSL_FAILED || !address.login) return "";
  return " A password is never sent in clear: for an account with a login the mail server must offer TLS "
         "(STARTTLS, or SSL on its own port with SSL ticked), or the account's authentication method must be NONE, so "
         "that no login is sent.";
}

}  // namespace

void SmtpClient::Open(const ServerAddress& address, const KeepGoing& keepGoing) {
  Drop();
  auto connection = std::make_unique<CurlConnection>(address);
  // NOOP after EHLO, STARTTLS and AUTH proves the account works.
  Command(*connection, "NOOP");
  // The callback writes to this local by reference, so the progress hook must be removed right
  // after Perform, before the local goes.
  bool aborted = false;
  if (keepGoing) {
    connection->SetProgress([&](curl_off_t, curl_off_t) {
      aborted = !keepGoing();
      return !aborted;
    });
  }
  CURLcode code = connection->Perform();
  connection->SetProgress(nullptr);
  // Tested before `code`, since a stopped transfer also returns an error and would otherwise be
  // reported as a failed connection.
  if (aborted) throw TextError("Connecting was aborted.");
  if (code != CURLE_OK) {
    throw TransferFailure(
        "Can't connect to the SMTP server. " + connection->FailureText(code) + TlsRemedy(address, code),
        connection->RefusedForGood());
  }
  connection_ = std::move(connection);
}

void SmtpClient::Send(const WireMessage& message, const KeepGoing& keepGoing, const OnPercent& onPercent) {
  if (!connection_) throw TextError("Not connected to an SMTP server.");
  if (message.recipients.empty()) throw TextError("The message has no recipient.");
  if (!keepGoing()) throw TextError("Sending was aborted.");
  CurlConnection& connection = *connection_;
  Slist recipients;
  for (const std::string& recipient : message.recipients) {
    curl_slist* longer = curl_slist_append(recipients.get(), recipient.c_str());
    // On failure the old list is untouched and `recipients` still frees it. On success the
    // returned head is usually the same pointer, so it has to be released before reset, which
    // would otherwise free the list just extended.
    if (!longer) throw std::bad_alloc();
    (void)recipients.release();
    recipients.reset(longer);
  }
  CURL* curl = connection.handle();
  // Open left NOOP here as the custom request.
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, static_cast<const char*>(nullptr));
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, message.sender.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
  connection.SetUpload(message.data);
  connection.CollectBody(nullptr, 0);
  int reported = -1;
  bool aborted = false;
  connection.SetProgress([&](curl_off_t done, curl_off_t total) {
    if (!keepGoing()) {
      aborted = true;
      return false;
    }
    if (total > 0) {
      // For example, 512 of 2048 bytes gives 51200 / 2048 = 25; a repeated percentage is not
      // reported again.
      int percent = static_cast<int>(std::min<curl_off_t>(100, done * 100 / total));
      if (percent != reported) onPercent(reported = percent);
    }
    return true;
  });
  CURLcode code = connection.Perform();
  connection.SetProgress(nullptr);
  // libcurl keeps only the pointer to the recipient list, so it is detached here, before any throw
  // or return frees the list.
  Command(connection, nullptr);
  if (aborted) throw TextError("Sending was aborted.");
  if (code != CURLE_OK) {
    throw TransferFailure("The message was not sent. " + connection.FailureText(code), connection.RefusedForGood());
  }
  // The last callback may come before the end or without a total, so a success still finishes at
  // 100, told once.
  if (reported != 100) onPercent(100);
}

bool SmtpClient::Quit() {
  // Nothing to end when libcurl has already closed the connection.
  if (!connection_ || !connection_->Connected()) {
    connection_.reset();
    return true;
  }
  Command(*connection_, "QUIT");
  CURLcode code = connection_->Perform();
  connection_.reset();
  return code == CURLE_OK;
}

}  // namespace kvmail
