#pragma once
// Opening a document with the program the desktop has for its type, or a web
// page in the browser, through xdg-open. Only document files and http(s)
// addresses are opened: a file whose name does not end in one of the
// document extensions, that may be executed, or whose content is a program,
// script or desktop entry is refused, so that a file name from a mail or an
// import can never start a program.

#include <functional>
#include <string>

// True when the file exists and is a document that may be handed on.
bool IsDocumentFile(const std::string& path);
// True when the name ends in one of the document extensions (any letter case).
bool HasDocumentExtension(const std::string& path);

// An http or https address with a host.
bool IsWebAddress(const std::string& address);

// Starts xdg-open with the document's absolute path (or the web address) as
// its one argument; false when it is refused or xdg-open cannot be started.
// When xdg-open then ends without having opened it (no program for the type,
// no desktop), `notOpened` runs on the GUI thread.
bool OpenDocument(const std::string& path, std::function<void()> notOpened);
