/*
 * Turns the outcome of a send into one text, the counts first and then the addresses by outcome; a
 * group without addresses gets no heading.
 */
#include "manager/mail/MailSendReport.h"

std::string CMailSendReport::Text() const {
  const std::size_t total = sent_.size() + failed_.size();
  std::string text =
      "The message was sent to " + std::to_string(sent_.size()) + " of " + std::to_string(total) + " recipients.";
  if (!sent_.empty()) {
    text += "\n\nSent to:";
    for (const std::string& address : sent_) text += "\n" + address;
  }
  if (!failed_.empty()) {
    text += "\n\nNot sent to:";
    for (const Failure& failure : failed_) text += "\n" + failure.address + " - " + failure.reason;
  }
  return text;
}
