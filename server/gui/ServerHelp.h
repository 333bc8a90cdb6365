#pragma once
// The server's help pages: every help request of the server (menu, toolbar,
// F1, the tasks pane, the settings sheet) opens the same page of the help
// that ships in the resources folder.

#include <string>

class QWidget;

// The server's page of the help.
std::string ServerHelpPath();

// Opens the page in the desktop's browser; a box under `parent` says so when
// it cannot be opened.
void OpenServerHelp(QWidget* parent);
