#include "manager/controls/MapiMail.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include "manager/controls/MailAddress.h"

namespace {

bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// One plain address that xdg-email can take neither for an option ("-...")
// nor for a whole mailto link ("mailto:...?attach=...").
bool IsPlainAddress(const std::string& address) {
  return CMailAddress::IsSingle(address) && address.front() != '-' && address.find(':') == std::string::npos;
}

}  // namespace

CMapiMail::Command CMapiMail::BuildCommand(const std::string& address, const std::string& subject,
                                           const std::string& text, const std::vector<std::string>& attachments) {
  if (!IsPlainAddress(address)) return {{}, kInvalidRecipients};
  if (HoldsLineBreak(subject)) return {{}, kFailure};
  std::vector<std::string> arguments{"xdg-email", "--utf8"};
  // xdg-email refuses an empty subject or body: an empty one is left out.
  if (!subject.empty()) arguments.insert(arguments.end(), {"--subject", subject});
  if (!text.empty()) arguments.insert(arguments.end(), {"--body", text});
  for (const std::string& path : attachments) {
    const QFileInfo file(QString::fromStdString(path));
    if (path.empty() || !file.isFile()) return {{}, kAttachmentNotFound};
    // Absolute, so that no path passes for an option.
    arguments.insert(arguments.end(), {"--attach", file.absoluteFilePath().toStdString()});
  }
  arguments.push_back(address);
  return {arguments, kSuccess};
}

bool CMapiMail::HasMailProgram() {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
  if (!query.waitForFinished(5000)) {
    query.kill();
    query.waitForFinished(1000);
    return false;
  }
  return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
         !query.readAllStandardOutput().trimmed().isEmpty();
}

LONG CMapiMail::Send(const std::string& address, const std::string& /*name*/, const std::string& subject,
                     const std::string& text, const std::vector<std::string>& attachments) {
  const Command command = BuildCommand(address, subject, text, attachments);
  if (command.refusal != kSuccess) return command.refusal;
  if (!HasMailProgram()) return kFailure;
  QStringList arguments;
  for (auto argument = command.arguments.begin() + 1; argument != command.arguments.end(); ++argument)
    arguments << QString::fromStdString(*argument);
  // Detached: the mail program outlives the call, as its compose window
  // waits for the user.
  return QProcess::startDetached(QString::fromStdString(command.arguments.front()), arguments) ? kSuccess : kFailure;
}
