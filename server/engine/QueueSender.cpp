/*
 * Checks the queue and the stored settings, then connects over SMTP and sends the queued files by
 * name. Run decides whether sending is possible and turns what the sending throws into logged
 * lines. Send prepares the mail component and the connection, and SendFiles walks the files,
 * telling refusals that concern one message from failures that end the run.
 */
#include "server/engine/QueueSender.h"

#include <optional>
#include <string>

#include "common/PortNumbers.h"
#include "mail/KVmail.h"
#include "server/engine/EngineContext.h"
#include "server/engine/EngineTexts.h"
#include "server/engine/MailQueue.h"

namespace {

using engine::kSmtpConnector;

// The mail component names a permanent refusal by the server as such.
bool IsPermanentRefusal(const ComError& error) { return error.Kind() == static_cast<LONG>(MailError::kRefusedForGood); }

// What waits in the queue, by the kinds of mail the engine queues.
std::string WaitingMail(const CMailQueue& queue) {
  bool replies = false;
  bool reports = false;
  // The conditional picks which of the two flags is set, so a name that is not an automatic reply
  // counts as an error message.
  for (const std::string& name : queue.QueuedNames()) (queue.IsAutomaticReply(name) ? replies : reports) = true;
  if (replies && reports) return "automatic replies and error messages";
  return replies ? "automatic replies" : "error messages";
}

}  // namespace

CQueueSender::CQueueSender(CEngineContext& context) : context_(context) {}

void CQueueSender::Run() {
  const EngineFolders& folders = context_.Folders();
  CMailQueue queue(folders.queue, folders.failedQueue);
  std::size_t queued = queue.QueuedCount();
  if (queued == 0) return;
  const CServerSettings& settings = context_.Settings();
  // A server and a sender address are required; an empty login does not count as missing settings.
  const bool configured = !settings.GetSmtpServer().empty() && !settings.GetSmtpAddress().empty();
  const std::optional<std::string> password = settings.ReadSmtpPassword();
  const int port = settings.GetSmtpPort();
  // The test below sets the flag only when the settings are unusable, since && stops early
  // otherwise. The first such run goes on to its message, and later ones return before the line
  // with the queue count.
  const bool usable = configured && password && port_numbers::IsPort(port);
  // Mail that waits for the settings is reported once per engine start, not at every run.
  if (!usable && context_.Counters().smtpNoticeGiven.exchange(true)) return;
  context_.Message(std::string(kSmtpConnector) + std::to_string(queued) + " message(s) in queue");
  // The checks run in a fixed order and each returns, so a run names only the first obstacle it
  // finds.
  if (!configured) {
    context_.Notice(std::string(kSmtpConnector) + "To send " + WaitingMail(queue) +
                    " via e-mail, please configure SMTP settings");
    return;
  }
  if (!password) {
    // No log-on with a password other than the one stored.
    context_.Error(std::string(kSmtpConnector) +
                   "The stored \"SMTP password\" is not a scrambled password; the mail "
                   "waits in the queue until the password is stored again");
    return;
  }
  if (!port_numbers::IsPort(port)) {
    // Cut to the 16 bits the mail component takes, it would reach another port.
    context_.Error(std::string(kSmtpConnector) + "The stored \"SMTP port\" " + std::to_string(port) +
                   " is not a port from " + std::to_string(port_numbers::kFirst) + " to " +
                   std::to_string(port_numbers::kLast) +
                   "; the mail waits in the queue until the port is stored again");
    return;
  }
  // Last chance to stop before a connection is opened.
  if (context_.State().AbortRequested()) return;
  try {
    Send(queue, *password, port);
  } catch (const ComError& error) {
    context_.Error(engine::ComErrorText("", error));
  } catch (const TextError& error) {
    context_.Error(error.what());
  } catch (...) {
    context_.Error(engine::UnexpectedText(kSmtpConnector, "__SendSMTP()"));
  }
}

void CQueueSender::Send(const CMailQueue& queue, const std::string& password, int port) {
  const CServerSettings& settings = context_.Settings();
  ComPtr<IMailSmtp> smtp;
  if (FAILED(CreateInstance(CLSID_MailSmtpObj, &smtp)) || !smtp)
    throw TextError("Failed function m_IMailSmtp.CreateInstance().");
  // SendFiles passes bare file names, so the component needs the folder first.
  ThrowIfFailed(smtp->SetMessagesFolder(Bstr(queue.Folder())));
  context_.Message(std::string(kSmtpConnector) + "Connecting to server...");
  ThrowIfFailed(smtp->UseSSL(settings.GetUseSsl()));
  // The component takes the port as a signed 16-bit value: 50000 is passed as -15536, the same
  // bits. This holds only for ports that fit 16 bits, which Run has checked.
  ThrowIfFailed(smtp->Connect(Bstr(settings.GetSmtpServer()), Bstr(settings.GetSmtpLogin()), Bstr(password),
                              static_cast<SHORT>(static_cast<USHORT>(port)),
                              static_cast<SHORT>(settings.GetAuthMethod())));
  context_.Message(std::string(kSmtpConnector) + "Sending messages...");
  SendFiles(*smtp.Get(), queue);
  // A failed disconnect is thrown as well, so Run reports an error even though the files have been
  // handled.
  ThrowIfFailed(smtp->Disconnect());
  context_.Message(std::string(kSmtpConnector) + "Disconnecting...");
}

void CQueueSender::SendFiles(IMailSmtp& smtp, const CMailQueue& queue) {
  for (const std::string& name : queue.QueuedNames()) {
    if (FAILED(smtp.SendMessageFromDisk(Bstr(name)))) {
      ComError failure(E_FAIL);
      // Any other failure leaves this file and those after it in the queue, because the exception
      // ends the loop.
      if (!IsPermanentRefusal(failure)) throw failure;
      context_.Error(engine::ComErrorText("", failure));
      bool moved = queue.MoveToFailed(name);
      context_.Error(std::string(kSmtpConnector) + "The server refused the message '" + name + "' for good; " +
                     (moved ? "it was moved to '" + context_.Folders().failedQueue + "'"
                            : std::string("it could not be moved out of the queue")));
      // The loop goes on past a refused message only once that message is out of the queue.
      if (!moved) throw failure;
    }
    // Tested between files, so a stop request does not cut into a message being sent. The break
    // returns normally, and Send still disconnects.
    if (context_.State().AbortRequested()) break;
  }
}
