#pragma once
// The private copy the file import makes of each resume file it was given.
// Only a regular file is copied: the name is opened without following a
// symbolic link (whether it leads out of the folder or not) and without
// waiting for a writer, and what was opened is checked before a byte is read.
// A link, a FIFO, a device, a socket or a folder under a resume's name is
// never read.

#include <functional>
#include <string>

enum class SourceKind { Regular, SymbolicLink, Fifo, Device, Socket, Folder };

struct SourceCopy {
  enum class Result { Copied, NotRegular, Failed, Stopped };
  Result result = Result::Failed;
  SourceKind kind = SourceKind::Regular;  // what the name is, for NotRegular
};

class CSourceFileCopy {
 public:
  // Copies the regular file `from` into the new file `to` (mode 0600; an
  // existing `to` is never written). `stopped` is asked before each piece of
  // the file: Stopped when it said yes. Nothing is left at `to` unless Copied.
  static SourceCopy Copy(const std::string& from, const std::string& to, const std::function<bool()>& stopped);
  // "symbolic link", "FIFO", "device", "socket" or "folder"; "regular file".
  static const char* KindName(SourceKind kind);
};
