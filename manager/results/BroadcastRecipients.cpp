/*
 * Sorts each address into the messages or the refused ones, testing for line breaks only after
 * trimming; duplicates are kept.
 */
#include "manager/results/BroadcastRecipients.h"

#include "manager/controls/ClientFormats.h"

void CBroadcastRecipients::Add(const std::string& address) {
  std::string trimmed = TrimString(address);
  if (trimmed.empty()) return;
  if (trimmed.find_first_of("\r\n") != std::string::npos) {
    refused_.push_back(std::move(trimmed));
    return;
  }
  messages_.push_back(std::move(trimmed));
}
