#include "server/engine/ErrorReport.h"

#include <ctime>

#include "mail/KVmail.h"
#include "server/engine/EngineContext.h"
#include "server/engine/EngineTexts.h"
#include "server/engine/MailQueue.h"
#include "server/engine/MessageHeaders.h"

namespace engine {
namespace {

std::string Format(const std::tm& time, const char* format) {
  char text[128];
  return std::string(text, std::strftime(text, sizeof text, format, &time));
}

}  // namespace

bool QueueErrorReport(CEngineContext& context) {
  const CServerSettings& settings = context.Settings();
  if (!settings.GetErrorReportingEnabled()) return false;
  ComPtr<IMailSmtp> smtp;
  if (FAILED(CreateInstance(CLSID_MailSmtpObj, &smtp)) || !smtp) {
    context.Report(kEventError, CreateFailedText(kEngineLoader, "m_IMailSmtp.CreateInstance()"));
    return false;
  }
  const std::string to = settings.GetSendErrorReportTo();
  if (!IsValidReplyAddress(to)) {
    context.Report(kEventError, std::string(kEngineLoader) + "The error report was not written: '" + to +
                                    "' is not an e-mail address");
    return false;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  OutgoingMail mail{settings.GetSmtpFrom(),
                    settings.GetSmtpAddress(),
                    to,
                    to,
                    settings.GetEmailErrorReportSubject(),
                    context.LastError() + Format(local, "\n\n%B %d, %Y. %H:%M:%S.") + " Server shutdown."};
  try {
    CMailQueue(context.Folders().queue, context.Folders().failedQueue)
        .Enqueue(*smtp.Get(), mail, Format(local, "%Y%H%M%S"), false);
    return true;
  } catch (const ComError& error) {
    context.Report(kEventError, ComErrorText(kEngineLoader, error));
  } catch (const std::exception& error) {
    context.Report(kEventError, std::string(kEngineLoader) + error.what());
  }
  return false;
}

}  // namespace engine
