#pragma once
// The private copy the file import makes of each resume file it was given.
// Only a regular file is copied: the name is opened without following a
// symbolic link (whether it leads out of the folder or not) and without
// waiting for a writer, and what was opened is checked before a byte is read.
// A link, a FIFO, a device, a socket or a folder under a resume's name is
// never read.
//
// A file a folder scan listed is opened from the chosen folder down, each
// subfolder without following a link, and read only when it is the very file
// the scan found: a subfolder swapped for a link, or a file replaced, after
// the scan leads nowhere outside.

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

enum class SourceKind { Regular, SymbolicLink, Fifo, Device, Socket, Folder, Replaced };

// Where a folder scan found a file, and which file it was.
struct ScannedFile {
  std::string folder;  // the folder chosen for the scan, ending with "/"
  dev_t device = 0;
  ino_t inode = 0;
};
// The scanned files by their full paths.
using ScannedFiles = std::unordered_map<std::string, ScannedFile>;

// An entry a folder scan did not list though its name asked for it, and why
// ("symbolic link", "FIFO" …).
struct SkippedFile {
  std::string path;
  std::string reason;
};

struct SourceCopy {
  enum class Result { Copied, NotRegular, Failed, Stopped };
  Result result = Result::Failed;
  SourceKind kind = SourceKind::Regular;  // what the name is, for NotRegular
  std::time_t modified = 0;               // when the file copied was last written, for Copied
};

class CSourceFileCopy {
 public:
  // Copies the regular file `from` into the new file `to` (mode 0600; an
  // existing `to` is never written). `stopped` is asked before each piece of
  // the file: Stopped when it said yes. Nothing is left at `to` unless Copied.
  static SourceCopy Copy(const std::string& from, const std::string& to, const std::function<bool()>& stopped);
  // The same for a file a scan found at `from`, inside scanned.folder: every
  // level below that folder is opened without following a link (a link on
  // the way is NotRegular, SymbolicLink), and another file than the scanned
  // one is NotRegular, Replaced.
  static SourceCopy Copy(const std::string& from, const ScannedFile& scanned, const std::string& to,
                         const std::function<bool()>& stopped);
  // The identity of the regular file at `path` (not followed when a link),
  // as a scan records it; false when it is none.
  static bool Identify(const std::string& path, ScannedFile& scanned);
  // What is at `path` (a link as a link); none when nothing is there.
  static std::optional<SourceKind> KindAt(const std::string& path);
  // "symbolic link", "FIFO", "device", "socket", "folder" or "file replaced
  // since the scan"; "regular file".
  static const char* KindName(SourceKind kind);
};
