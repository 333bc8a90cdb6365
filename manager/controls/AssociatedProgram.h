#pragma once
// The client's opening of documents and web pages (DocumentOpener), with its
// box that tells the user where a file is when no program opened it.

#include <string>

#include "sharedgui/DocumentOpener.h"

// Starts xdg-open with the document's absolute path (or the web address) as
// its one argument; false when it is refused or xdg-open cannot be started.
// When xdg-open then finds no program for it, the user is told where the file
// is (ShowWhereFileIs). The show command of the callers (1, normal window) is
// the desktop's business here.
bool OpenWithAssociatedProgram(const std::string& path, int showCommand = 1);

// Opens the document, or tells the user where it is when it cannot be opened.
void OpenOrShowWhere(const std::string& path);

// Tells the user that no program opened the file (or web address) and where
// it is, so that it can be opened by hand.
void ShowWhereFileIs(const std::string& path);
