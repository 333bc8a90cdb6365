/*
 * Builds mail messages and sends them over SMTP, either straight from memory or by way of a
 * message file. Build turns the caller's fields and the stored settings into message_, so settings
 * such as charset, mailer and priority must be made before a message is created. SendMessage sends
 * message_ or the file named by messageFile_, depending on sendFromDisk_. Both ways end in
 * Transmit, which watches the abort flag and passes progress on, and which uses the connection set
 * up by Connect.
 */
#include "mail/MailSmtp.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/DataFolder.h"
#include "common/LocalTime.h"
#include "mail/MailText.h"
#include "mail/MessageFile.h"
#include "mail/MethodGuard.h"
#include "mail/MimeMessage.h"

using kvmail::GuardMethod;

namespace {

// The method name the server is asked to authenticate with; empty: its best.
struct Authentication {
  bool login;
  const char* options;
};

// Method 1 alone turns the login off. An unlisted number, such as 0 or 9, logs in with empty
// options, which leaves the choice of method open.
Authentication AuthenticationOf(SHORT method) {
  switch (method) {
    case 1:
      return {false, ""};
    case 2:
      return {true, "AUTH=LOGIN"};
    case 3:
      return {true, "AUTH=PLAIN"};
    case 4:
      return {true, "AUTH=CRAM-MD5"};
    case 5:
      return {true, "AUTH=NTLM"};
    default:
      return {true, ""};
  }
}

// The envelope and the text to send of a message file.
kvmail::WireMessage WireFromFile(std::string text) {
  // A message file holds no separate envelope, so sender and recipients are taken from its own
  // header fields.
  kvmail::MimeMessage message = kvmail::MimeMessage::Parse(text);
  kvmail::WireMessage wire;
  auto senders = message.Mailboxes(kvmail::AddressField::From);
  if (!senders.empty()) wire.sender = senders.front().address;
  for (auto field : {kvmail::AddressField::To, kvmail::AddressField::Cc, kvmail::AddressField::Bcc}) {
    for (const kvmail::Mailbox& mailbox : message.Mailboxes(field)) {
      if (mailbox.address.empty()) continue;
      // The address becomes part of an SMTP command, which a line break would end early, so it is
      // checked before it joins the envelope.
      kvmail::RequireSingleLine(mailbox.address, "A recipient's address");
      wire.recipients.push_back(mailbox.address);
    }
  }
  kvmail::RequireSingleLine(wire.sender, "The sender's address");
  // Bcc addresses are in the envelope by now; the field itself is left out of the text, or every
  // recipient could read it. Without Bcc the text goes out as it is, with the CRLF line ends SMTP
  // asks for.
  wire.data =
      message.Mailboxes(kvmail::AddressField::Bcc).empty() ? kvmail::ToCrlf(message.Raw()) : message.WithoutBcc();
  return wire;
}

// Ports above 32767 arrive as negative shorts; 0 means the protocol's own port.
int PortOf(SHORT port) { return static_cast<USHORT>(port); }

}  // namespace

HRESULT CMailSmtp::Connect(const Bstr& server, const Bstr& login, const Bstr& password, SHORT port,
                           SHORT authenticationMethod) {
  return GuardMethod(kProgId, "CMailSmtp::Connect()", [&] {
    kvmail::ServerAddress address;
    address.scheme = "smtp";
    address.host = server.str();
    address.port = PortOf(port);
    // Stays set for later connections on other ports too. UseSSL still wins over it in the choice
    // below.
    if (address.port == 587) startTls_ = true;
    address.tls =
        useSsl_ ? kvmail::TlsMode::Implicit : (startTls_ ? kvmail::TlsMode::Required : kvmail::TlsMode::WhenOffered);
    Authentication authentication = AuthenticationOf(authenticationMethod);
    // An empty login name means no authentication, whatever method was asked for.
    address.login = authentication.login && !login.IsEmpty();
    // With WhenOffered, a server that does not offer STARTTLS would get the password in clear.
    if (address.login && address.tls == kvmail::TlsMode::WhenOffered) address.tls = kvmail::TlsMode::Required;
    address.user = login.str();
    address.password = password.str();
    address.loginOptions = authentication.options;
    address.timeoutSeconds = 60;
    // The callback returns true to go on, so an Abort that was not taken back also stops
    // connecting.
    smtp_.Open(address, [this] { return !abort_.load(); });
  });
}

std::string CMailSmtp::Folder() const { return messagesFolder_.empty() ? ProgramDataFolder() : messagesFolder_; }

void CMailSmtp::Build(const Fields& fields) {
  from_ = fields.from.str();
  fromAddress_ = fields.fromAddress.str();
  // Dropped first, so a failure below cannot leave the previous message in message_.
  message_.reset();
  kvmail::OutgoingMessage message(charset_);
  message.SetSubject(fields.subject.str());
  // An empty letter is replaced by a single blank, so the message has a body.
  message.SetLetter(fields.letter.IsEmpty() ? std::string_view(" ") : std::string_view(fields.letter.str()));
  message.AddRecipient(fields.to.str(), fields.toAddress.str());
  message.SetSender(from_, fromAddress_);
  // Any priority outside 1 to 5 means that no X-Priority header is written.
  if (priority_ >= 1 && priority_ <= 5) message.AddHeader("X-Priority", std::to_string(priority_));
  if (!mailer_.empty()) message.AddHeader("X-Mailer", mailer_);
  message_ = std::move(message);

  std::string_view list = fields.attaches.str();
  // Takes one entry per round: "a.pdf; b.txt,,c.doc" attaches a.pdf, b.txt and c.doc, the empty
  // entry between the commas being skipped. Without a further separator the rest is the last
  // entry.
  while (!list.empty()) {
    std::size_t end = list.find_first_of(",;");
    std::string_view entry = kvmail::TrimBlanks(list.substr(0, end));
    if (!entry.empty()) message_->AttachFile(std::string(entry));
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
}

HRESULT CMailSmtp::CreateMessage(const Bstr& from, const Bstr& fromAddress, const Bstr& to, const Bstr& toAddress,
                                 const Bstr& subject, const Bstr& letter, const Bstr& attaches) {
  return GuardMethod(kProgId, "CMailSmtp::CreateMessage()", [&] {
    Build({from, fromAddress, to, toAddress, subject, letter, attaches});
    // The file is written at once, so SendFromDisk must be set before this call, not just before
    // SendMessage.
    if (sendFromDisk_)
      messageFile_ = kvmail::MessageFile::WriteUnique(Folder(), LocalTimeText("%m%d%Y%H%M%S"), message_->ToWire().data);
  });
}

HRESULT CMailSmtp::AttachFile(const Bstr& path) {
  return GuardMethod(kProgId, "CMailSmtp::AttachFile()", [&] {
    if (!message_) throw TextError("No message has been created.");
    // The file was written when the message was created, so an attachment added to message_ now
    // would not be in it.
    if (sendFromDisk_) throw TextError("A message sent from disk takes its attachments from CreateMessage.");
    message_->AttachFile(path.str());
  });
}

HRESULT CMailSmtp::CreateMessageOnDisk(const Bstr& from, const Bstr& fromAddress, const Bstr& to, const Bstr& toAddress,
                                       const Bstr& subject, const Bstr& letter, const Bstr& attaches,
                                       const Bstr& file) {
  return GuardMethod(kProgId, "CMailSmtp::CreateMessageOnDisk()", [&] {
    Build({from, fromAddress, to, toAddress, subject, letter, attaches});
    const std::string folder = Folder();
    kvmail::MessageFile::WriteReplacing(folder, file.str() + ".eml", message_->ToWire().data);
    // Must name the file written above; SendMessage sends it when SendFromDisk is on.
    messageFile_ = folder + file.str() + ".eml";
  });
}

void CMailSmtp::ReportPercent(int percent) {
  if (!progress_) return;
  // The flag belongs to the object, so the range is not repeated for later messages.
  if (!rangeSent_) {
    rangeSent_ = true;
    progress_->OnProgressRange(100);
  }
  progress_->OnProgressPercent(percent);
}

void CMailSmtp::Transmit(const kvmail::WireMessage& message) {
  smtp_.Send(
      message, [this] { return !abort_.load(); }, [this](int percent) { ReportPercent(percent); });
}

void CMailSmtp::SendFile(const std::string& path) {
  Transmit(WireFromFile(kvmail::MessageFile::Read(path)));
  // Reached only if Transmit did not throw, so a message that failed to go out keeps its file for
  // another try.
  if (unlink(path.c_str()) != 0) {
    // Still a failure, though the message is out: sending the file again would deliver it twice.
    throw TextError("The message was sent, but its file " + path + " could not be deleted: " + std::strerror(errno));
  }
}

HRESULT CMailSmtp::SendMessage() {
  return GuardMethod(kProgId, "CMailSmtp::SendMessage()", [&] {
    if (sendFromDisk_) {
      if (messageFile_.empty()) throw TextError("No message file has been written.");
      SendFile(messageFile_);
    } else if (message_) {
      Transmit(message_->ToWire());
    }
  });
}

HRESULT CMailSmtp::SendMessageFromDisk(const Bstr& file) {
  return GuardMethod(kProgId, "CMailSmtp::SendMessageFromDisk()", [&] {
    // Joined without a separator, which is why SetMessagesFolder makes the folder end in a slash.
    messageFile_ = Folder() + file.str() + ".eml";
    SendFile(messageFile_);
  });
}

HRESULT CMailSmtp::Disconnect() {
  return GuardMethod(kProgId, "CMailSmtp::Disconnect()", [&] {
    if (!smtp_.Quit()) throw TextError("Connection to SMTP server not closed cleanly.\n");
  });
}

HRESULT CMailSmtp::SetMailer(const Bstr& mailer) {
  return GuardMethod(kProgId, "CMailSmtp::SetMailer()", [&] { mailer_ = mailer.str(); });
}

HRESULT CMailSmtp::SetCharset(const Bstr& charset) {
  return GuardMethod(kProgId, "CMailSmtp::SetCharset()", [&] { charset_ = charset.str(); });
}

HRESULT CMailSmtp::SetPriority(SHORT priority) {
  priority_ = priority;
  return S_OK;
}

HRESULT CMailSmtp::SetProgressBar(IMailProgress* sink) {
  progress_ = ComPtr<IMailProgress>(sink);
  return S_OK;
}

HRESULT CMailSmtp::Abort(LONG flag) {
  // The sending callbacks read this flag anew at each call, which is how a running transfer
  // notices it.
  abort_ = flag != 0;
  return S_OK;
}

HRESULT CMailSmtp::SetMessagesFolder(const Bstr& folder) {
  return GuardMethod(kProgId, "CMailSmtp::SetMessagesFolder()", [&] {
    messagesFolder_ = folder.str();
    // "/srv/mail" becomes "/srv/mail/". An empty text stays empty, so that Folder falls back on
    // the program's data folder.
    if (!messagesFolder_.empty() && messagesFolder_.back() != '/') messagesFolder_ += '/';
  });
}

HRESULT CMailSmtp::SendFromDisk(LONG send) {
  sendFromDisk_ = send;
  return S_OK;
}

HRESULT CMailSmtp::SetFrom(const Bstr& from) {
  return GuardMethod(kProgId, "CMailSmtp::SetFrom()", [&] { from_ = from.str(); });
}

HRESULT CMailSmtp::SetFromAddress(const Bstr& address) {
  return GuardMethod(kProgId, "CMailSmtp::SetFromAddress()", [&] { fromAddress_ = address.str(); });
}

HRESULT CMailSmtp::UseSSL(LONG use) {
  useSsl_ = use != 0;
  return S_OK;
}
