#pragma once
// The server's help pages: every help request of the server (menu, toolbar,
// F1, the tasks pane, the settings sheet) shows the same page of the help
// that ships in the resources folder, at once, in the help window.

#include <string>

class QWidget;

// The server's page of the help.
std::string ServerHelpPath();

// Shows the page in the help window of `parent`'s window; a box under
// `parent` says so when the page cannot be read.
void OpenServerHelp(QWidget& parent);
