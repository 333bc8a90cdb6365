#pragma once
// The links of the activity pane: the addresses found in a line, and which of
// them may be opened. Only http and https addresses with a host and mailto
// addresses are links; anything else (file:, javascript:, a program's own
// scheme) stays plain text and is never handed to the desktop.

#include <QString>
#include <vector>

struct LinkRange {
  qsizetype start;
  qsizetype length;
  QString address;  // what a click opens ("www." addresses become http://)
  bool operator==(const LinkRange&) const = default;
};

// The openable links of a text, in order.
std::vector<LinkRange> FindLinks(const QString& text);

// True for an http or https address with a host, or a mailto address.
bool IsOpenableLink(const QString& address);
