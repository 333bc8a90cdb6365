#pragma once
// What the setup programs tell the person running the installation. They run
// without windows, so a message goes to standard error as "<caption>: <text>"
// and a question is answered on standard input ("y" or "yes" for Yes; an
// answer cannot be read: No).

#include <string>

#include "com/Types.h"

inline constexpr const char* kInstallationCaption = "Database installation ...";
inline constexpr const char* kMsdeCaption = "MSDE operation ...";

void ShowMessage(const char* caption, const std::string& text);
bool AskYesNo(const char* caption, const std::string& question);

// "Code = %08lx. Source = %s.\r\nDescription = %s"
std::string ComErrorText(HRESULT hr, const std::string& source, const std::string& description);
