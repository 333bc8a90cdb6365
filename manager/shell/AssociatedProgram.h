#pragma once
// Opening a document with the program the desktop has for its type, or a web
// page in the browser, through xdg-open. Only document files and http(s)
// addresses are opened: a file whose name does not end in one of the
// document extensions, that may be executed, or whose content is a program,
// script or desktop entry is refused, so that a file name from a mail or an
// import can never start a program.

#include <string>

// True when the file exists and is a document the client may hand on.
bool IsDocumentFile(const std::string& path);
// True when the name ends in one of the document extensions (any letter case).
bool HasDocumentExtension(const std::string& path);

// An http or https address with a host.
bool IsWebAddress(const std::string& address);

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
