#pragma once
// DbAttach writes its log to whatever path the installer names, often as
// root, and removes the previous run's log there first. So the path is only
// used in a folder of the caller's that nobody else can write to, and the
// only thing ever removed is a regular file of the caller's.

#include <string>

// Makes `path` ready for a new log: removes the old log (a regular file of
// the caller's) when there is one. Throws TextError with the reason, leaving
// everything as it was, when the folder is missing, is not the caller's or
// can be written by others, or when something else is at the path: a
// symbolic link, a folder, a FIFO or device, or another user's file.
void PrepareAttachLogPath(const std::string& path);
