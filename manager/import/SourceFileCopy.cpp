/*
 * Makes the copy in two steps: open the source and check on the open descriptor what it is, then
 * read from that same descriptor. Because the descriptor is checked and not the name, a name
 * swapped in between does not change what is read. Both Copy overloads end in CopyOpened and
 * differ in the opening: by path, or level by level through OpenScanned, where device and inode
 * must match the ones recorded in the ScannedFile. The opening helpers return nothing on success
 * and an outcome when they refuse.
 */
#include "manager/import/SourceFileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// 2 to the 20th is 1,048,576 bytes, or 1 MiB. A file of 2.5 MiB takes three reads with data and a
// fourth, empty one that ends the loop, and `stopped` is asked before each of the four.
constexpr qint64 kPieceBytes = qint64{1} << 20;

SourceKind KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return SourceKind::SymbolicLink;
  if (S_ISFIFO(mode)) return SourceKind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return SourceKind::Device;
  if (S_ISSOCK(mode)) return SourceKind::Socket;
  if (S_ISDIR(mode)) return SourceKind::Folder;
  // A mode none of the tests names also counts as Regular, which is why OpenRegular and Identify
  // test S_ISREG themselves.
  return SourceKind::Regular;
}

SourceCopy Outcome(SourceCopy::Result result, SourceKind kind = SourceKind::Regular) { return {result, kind}; }

// A descriptor closed when it goes.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens `name` in the folder `at` (AT_FDCWD: a path) for reading when it
// names a regular file, and `scanned` when given; otherwise says why not.
// O_NOFOLLOW refuses a link, O_NONBLOCK keeps a FIFO without a writer from
// holding the open, and fstat tells what was opened; when the open is
// refused, fstatat tells why without opening anything.
std::optional<SourceCopy> OpenRegular(int at, const std::string& name, const ScannedFile* scanned, QFile& file) {
  const int fd = ::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0) {
    // On Linux the open fails with ELOOP for a link and ENXIO for a socket; this lookup then names
    // the kind. A regular file that cannot be opened, for lack of permission for instance, ends as
    // Failed.
    if (::fstatat(at, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && KindOf(status.st_mode) != SourceKind::Regular)
      return Outcome(SourceCopy::Result::NotRegular, KindOf(status.st_mode));
    return Outcome(SourceCopy::Result::Failed);
  }
  std::optional<SourceCopy> refused;
  if (::fstat(fd, &status) != 0)
    refused = Outcome(SourceCopy::Result::Failed);
  else if (!S_ISREG(status.st_mode))
    refused = Outcome(SourceCopy::Result::NotRegular, KindOf(status.st_mode));
  else if (scanned && (status.st_dev != scanned->device || status.st_ino != scanned->inode))
    refused = Outcome(SourceCopy::Result::NotRegular, SourceKind::Replaced);
  else if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    refused = Outcome(SourceCopy::Result::Failed);
  // After a successful file.open the QFile owns the descriptor and closes it; in the refused cases
  // it still has to be closed here.
  if (refused) ::close(fd);
  return refused;
}

// Opens the scanned file from its scan's folder down: each subfolder with
// O_NOFOLLOW and O_DIRECTORY from the one above, so that no link below the
// chosen folder is followed.
std::optional<SourceCopy> OpenScanned(const std::string& path, const ScannedFile& scanned, QFile& file) {
  // The folder must be a literal prefix of the path. With the folder "/in/" the path "/in/a/b.doc"
  // leaves "a/b.doc" to be walked.
  if (scanned.folder.empty() || !path.starts_with(scanned.folder)) return Outcome(SourceCopy::Result::Failed);
  // The chosen folder itself may be a link, since this open has no O_NOFOLLOW; the levels below it
  // refuse one.
  Descriptor folder(::open(scanned.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd < 0) return Outcome(SourceCopy::Result::Failed);
  std::string_view rest = std::string_view(path).substr(scanned.folder.size());
  // Each turn opens the part before the first slash relative to the folder held, then holds the
  // new one instead: "a/b.doc" opens "a" and leaves "b.doc" for OpenRegular.
  for (std::size_t slash; (slash = rest.find('/')) != std::string_view::npos; rest.remove_prefix(slash + 1)) {
    const std::string level(rest.substr(0, slash));
    // A double slash gives an empty level, and ".." would climb out of the chosen folder without
    // any link, which O_NOFOLLOW does not prevent.
    if (level.empty() || level == "." || level == "..") return Outcome(SourceCopy::Result::Failed);
    const int below = ::openat(folder.fd, level.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (below < 0) {
      struct stat status {};
      if (::fstatat(folder.fd, level.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode))
        return Outcome(SourceCopy::Result::NotRegular, SourceKind::SymbolicLink);
      return Outcome(SourceCopy::Result::Failed);
    }
    ::close(std::exchange(folder.fd, below));
  }
  if (rest.empty() || rest == "." || rest == "..") return Outcome(SourceCopy::Result::Failed);
  return OpenRegular(folder.fd, std::string(rest), &scanned, file);
}

SourceCopy CopyOpened(QFile& source, const std::string& to, const std::function<bool()>& stopped) {
  QFile copy(QString::fromStdString(to));
  // NewOnly fails when `to` exists, so the remove further down can only delete a file this call
  // has created.
  if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return Outcome(SourceCopy::Result::Failed);
  SourceCopy::Result result = SourceCopy::Result::Copied;
  for (;;) {
    if (stopped()) {
      result = SourceCopy::Result::Stopped;
      break;
    }
    const QByteArray piece = source.read(kPieceBytes);
    if (piece.isEmpty()) break;
    if (copy.write(piece) != piece.size()) break;
  }
  // A read error also gives an empty piece, so leaving the loop does not prove success; the error
  // states of both files decide. flush belongs to the test because written bytes may still be
  // buffered, and a full disk can show only when they go out.
  if (result == SourceCopy::Result::Copied &&
      (source.error() != QFileDevice::NoError || copy.error() != QFileDevice::NoError || !copy.flush()))
    result = SourceCopy::Result::Failed;
  if (result != SourceCopy::Result::Copied) copy.remove();
  SourceCopy outcome = Outcome(result);
  struct stat status {};
  // Taken from the open source, so the time belongs to the file that was copied. If fstat fails
  // the copy still counts and modified stays 0.
  if (result == SourceCopy::Result::Copied && ::fstat(source.handle(), &status) == 0)
    outcome.modified = status.st_mtime;
  return outcome;
}

}  // namespace

SourceCopy CSourceFileCopy::Copy(const std::string& from, const std::string& to, const std::function<bool()>& stopped) {
  QFile source;
  if (std::optional<SourceCopy> refused = OpenRegular(AT_FDCWD, from, nullptr, source)) return *refused;
  return CopyOpened(source, to, stopped);
}

SourceCopy CSourceFileCopy::Copy(const std::string& from, const ScannedFile& scanned, const std::string& to,
                                 const std::function<bool()>& stopped) {
  QFile source;
  if (std::optional<SourceCopy> refused = OpenScanned(from, scanned, source)) return *refused;
  return CopyOpened(source, to, stopped);
}

// Fills in only device and inode: the folder is left to the caller, and on false nothing in
// `scanned` has changed.
bool CSourceFileCopy::Identify(const std::string& path, ScannedFile& scanned) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  scanned.device = status.st_dev;
  scanned.inode = status.st_ino;
  return true;
}

std::optional<SourceKind> CSourceFileCopy::KindAt(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return KindOf(status.st_mode);
}

const char* CSourceFileCopy::KindName(SourceKind kind) {
  // There is no default label, so a compiler that checks enum switches can report a kind added
  // without a name.
  switch (kind) {
    case SourceKind::SymbolicLink:
      return "symbolic link";
    case SourceKind::Fifo:
      return "FIFO";
    case SourceKind::Device:
      return "device";
    case SourceKind::Socket:
      return "socket";
    case SourceKind::Folder:
      return "folder";
    case SourceKind::Replaced:
      return "file replaced since the scan";
    case SourceKind::Regular:
      break;
  }
  return "regular file";
}
