#include "manager/import/SourceFileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <optional>

namespace {

constexpr qint64 kPieceBytes = qint64{1} << 20;

SourceKind KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return SourceKind::SymbolicLink;
  if (S_ISFIFO(mode)) return SourceKind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return SourceKind::Device;
  if (S_ISSOCK(mode)) return SourceKind::Socket;
  if (S_ISDIR(mode)) return SourceKind::Folder;
  return SourceKind::Regular;
}

SourceCopy Outcome(SourceCopy::Result result, SourceKind kind = SourceKind::Regular) { return {result, kind}; }

// Opens `path` for reading when it names a regular file; otherwise says why
// not. O_NOFOLLOW refuses a link, O_NONBLOCK keeps a FIFO without a writer
// from holding the open, and fstat tells what was opened; when the open is
// refused, lstat tells why without opening anything.
std::optional<SourceCopy> OpenRegular(const std::string& path, QFile& file) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0) {
    if (::lstat(path.c_str(), &status) == 0 && KindOf(status.st_mode) != SourceKind::Regular)
      return Outcome(SourceCopy::Result::NotRegular, KindOf(status.st_mode));
    return Outcome(SourceCopy::Result::Failed);
  }
  std::optional<SourceCopy> refused;
  if (::fstat(fd, &status) != 0)
    refused = Outcome(SourceCopy::Result::Failed);
  else if (!S_ISREG(status.st_mode))
    refused = Outcome(SourceCopy::Result::NotRegular, KindOf(status.st_mode));
  else if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    refused = Outcome(SourceCopy::Result::Failed);
  if (refused) ::close(fd);
  return refused;
}

}  // namespace

SourceCopy CSourceFileCopy::Copy(const std::string& from, const std::string& to, const std::function<bool()>& stopped) {
  QFile source;
  if (std::optional<SourceCopy> refused = OpenRegular(from, source)) return *refused;
  QFile copy(QString::fromStdString(to));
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
  if (result == SourceCopy::Result::Copied &&
      (source.error() != QFileDevice::NoError || copy.error() != QFileDevice::NoError || !copy.flush()))
    result = SourceCopy::Result::Failed;
  if (result != SourceCopy::Result::Copied) copy.remove();
  return Outcome(result);
}

const char* CSourceFileCopy::KindName(SourceKind kind) {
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
    case SourceKind::Regular:
      break;
  }
  return "regular file";
}
