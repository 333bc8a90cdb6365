/*
 * Makes a mail of the context's last error and hands it to the mail queue; sending it is not done
 * here. Reporting that is switched off returns false silently, while the failures handled below
 * also leave an error line.
 */
#include "server/engine/ErrorReport.h"

#include "common/LocalTime.h"
#include "mail/KVmail.h"
#include "server/engine/EngineContext.h"
#include "server/engine/EngineTexts.h"
#include "server/engine/MailQueue.h"
#include "server/engine/MessageHeaders.h"

namespace engine {
bool QueueErrorReport(CEngineContext& context) {
  const CServerSettings& settings = context.Settings();
  if (!settings.GetErrorReportingEnabled()) return false;
  ComPtr<IMailSmtp> smtp;
  if (FAILED(CreateInstance(CLSID_MailSmtpObj, &smtp)) || !smtp) {
    context.Error(CreateFailedText(kEngineLoader, "m_IMailSmtp.CreateInstance()"));
    return false;
  }
  const std::string to = settings.GetSendErrorReportTo();
  // Checked before the mail is built, so an empty or malformed setting ends in a line that quotes
  // it.
  if (!IsValidReplyAddress(to)) {
    context.Error(std::string(kEngineLoader) + "The error report was not written: '" + to +
                  "' is not an e-mail address");
    return false;
  }
  // The body is the last error, an empty line, the local time and the shutdown words.
  OutgoingMail mail{settings.GetSmtpFrom(),
                    settings.GetSmtpAddress(),
                    to,
                    to,
                    settings.GetEmailErrorReportSubject(),
                    context.LastError() + LocalTimeText("\n\n%B %d, %Y. %H:%M:%S.") + " Server shutdown."};
  try {
    CMailQueue(context.Folders().queue, context.Folders().failedQueue)
        .Enqueue(*smtp.Get(), mail, LocalTimeText("%Y%H%M%S"), false);
    return true;
  } catch (const ComError& error) {
    // Caught apart from the other exceptions to report the COM source and description.
    context.Error(ComErrorText(kEngineLoader, error));
  } catch (const std::exception& error) {
    context.Error(std::string(kEngineLoader) + error.what());
  }
  return false;
}

}  // namespace engine
