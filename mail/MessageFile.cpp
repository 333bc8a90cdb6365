/*
 * Writes and reads whole message files with POSIX calls. Both writers fill a TemporaryFile in the
 * target folder, then give its content the final name: WriteReplacing by rename, WriteUnique by a
 * hard link. Folder and name are joined as they stand, so a non-empty folder must end in "/".
 * Failed calls surface as a TextError.
 */
#include "mail/MessageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "com/ComError.h"
#include "mail/UniqueFd.h"

namespace kvmail {
namespace {

constexpr int kMaxTries = 10000;

// Takes the reason from errno, so call it before anything else can change that.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw TextError(what + path + ": " + std::strerror(errno));
}

void MakeFolders(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // Searching from index 1 skips a leading slash: "/a/b" makes "/a", then "/a/b".
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) Fail("Can't create folder ", prefix);
    if (slash == std::string::npos) return;
  }
}

// A complete temporary file in the folder; removed again unless Keep() is called.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& folder, std::string_view data) {
    if (!folder.empty()) MakeFolders(folder);
    std::vector<char> pattern(folder.begin(), folder.end());
    const std::string_view name = ".kvmail-XXXXXX.tmp";
    pattern.insert(pattern.end(), name.begin(), name.end());
    pattern.push_back('\0');
    // The 4 is the length of ".tmp", which follows the X's. mkostemps overwrites the X's in place,
    // hence the writable, NUL-terminated buffer.
    UniqueFd fd(mkostemps(pattern.data(), 4, O_CLOEXEC));
    if (!fd) Fail("Can't write message file in folder ", folder);
    path_ = pattern.data();
    for (std::size_t done = 0; done < data.size();) {
      ssize_t written = write(fd.get(), data.data() + done, data.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) Fail("Can't write message file ", path_);
      // write may take fewer bytes than asked, so the next round continues after those taken.
      done += static_cast<std::size_t>(written);
    }
    // Complete before it is renamed or linked into place, so that no reader
    // sees it half; not synced to the disk: no received message waits for it.
    if (fd.Reset() != 0) Fail("Can't write message file ", path_);
  }
  ~TemporaryFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

}  // namespace

void MessageFile::WriteReplacing(const std::string& folder, const std::string& name, std::string_view data) {
  TemporaryFile temporary(folder, data);
  const std::string path = folder + name;
  if (rename(temporary.path().c_str(), path.c_str()) != 0) Fail("Can't write message file ", path);
  // The rename already consumed the temporary name, so the destructor has nothing to unlink.
  temporary.Keep();
}

std::string MessageFile::WriteUnique(const std::string& folder, const std::string& stem, std::string_view data) {
  // Keep() is not called here: the destructor drops the temporary name while the content lives on
  // under the linked one.
  TemporaryFile temporary(folder, data);
  // Tries stem.eml, stem_1.eml and so on up to stem_9999.eml.
  for (int number = 0; number < kMaxTries; ++number) {
    std::string path = folder + stem + (number == 0 ? "" : "_" + std::to_string(number)) + ".eml";
    // link() fails when the name exists, so two writers never share a name.
    if (link(temporary.path().c_str(), path.c_str()) == 0) return path;
    if (errno != EEXIST) Fail("Can't write message file ", path);
  }
  // Gives Fail its reason once every name was taken.
  errno = EEXIST;
  Fail("Can't write message file ", folder + stem + ".eml");
}

std::string MessageFile::Read(const std::string& path) {
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) Fail("Can't open file: ", path);
  std::string data;
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("File I/O error. Filename: ", path);
    // Zero bytes means end of file, so an empty file yields an empty string.
    if (got == 0) return data;
    data.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace kvmail
