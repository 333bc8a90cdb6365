/*
 * Puts outgoing mail into a folder as finished files and moves refused mail out of it. Enqueue has
 * the mail component write into a temporary folder, adds a header line for automatic replies, and
 * hard-links the result to its queue name. MoveToFailed uses the same linking step towards the
 * other folder. The object holds two folder paths and no list of the mail, so each question is
 * answered from the disk.
 */
#include "server/engine/MailQueue.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "com/Com.h"
#include "mail/KVmail.h"
#include "server/engine/MessageHeaders.h"
#include "server/engine/WholeFile.h"

namespace {

namespace fs = std::filesystem;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

void WriteWhole(const std::string& path, std::string_view text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // The stream buffers its output; flushing first lets the check below see a write that failed,
  // such as on a full disk.
  file.flush();
  if (!file) throw TextError("File I/O error. Filename: " + path);
}

// The header line in the line ending the message file uses.
std::string AutoReplyHeader(std::string_view message) {
  std::size_t lf = message.find('\n');
  // Looks at the first line only: a '\r' before its '\n' means CRLF. The lf > 0 test keeps the
  // index valid when the text begins with '\n'; a text without '\n' gets a plain one.
  bool crlf = lf != std::string_view::npos && lf > 0 && message[lf - 1] == '\r';
  return std::string("Auto-Submitted: auto-replied") + (crlf ? "\r\n" : "\n");
}

// Links `source` into `folder` as stem + ".eml", or stem + "-2.eml" … when
// taken; returns the stem used. link() fails on a taken name, so two writers
// never share one.
std::string LinkUnique(const std::string& source, const std::string& folder, std::string_view stem) {
  // The first attempt uses the bare stem. With "a.eml" and "a-2.eml" present, the third attempt
  // returns "a-3". An error other than a taken name ends the search at once, since another name
  // would not cure it.
  for (int attempt = 1; attempt < 10000; ++attempt) {
    std::string name(stem);
    if (attempt > 1) name.append("-").append(std::to_string(attempt));
    std::string target = folder + name + ".eml";
    if (::link(source.c_str(), target.c_str()) == 0) return name;
    if (errno != EEXIST) throw TextError("Can't write message file " + target + ": " + std::strerror(errno));
  }
  throw TextError("Can't find a free name for " + std::string(stem) + ".eml in " + folder);
}

// A private folder inside the queue folder for one message being written;
// removed with what is left in it.
class StagingFolder {
 public:
  explicit StagingFolder(const std::string& queueFolder) {
    std::error_code ignored;
    fs::create_directories(queueFolder, ignored);
    // Lying inside the queue folder keeps the staged file on the same file system as its final
    // name, which link() needs. mkdtemp replaces the X's in this string in place.
    std::string pattern = queueFolder + ".staging-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw TextError("Can't make a folder in " + queueFolder);
    path_ = pattern + "/";
  }
  ~StagingFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

CMailQueue::CMailQueue(std::string queueFolder, std::string failedFolder)
    : queueFolder_(WithSlash(std::move(queueFolder))), failedFolder_(WithSlash(std::move(failedFolder))) {}

std::string CMailQueue::Enqueue(IMailSmtp& smtp, const OutgoingMail& mail, std::string_view name,
                                bool autoReply) const {
  StagingFolder staging(queueFolder_);
  // The folder must be set before the message is created, as the component is given just the file
  // name "message" below.
  ThrowIfFailed(smtp.SetMessagesFolder(Bstr(staging.path())));
  ThrowIfFailed(smtp.CreateMessageOnDisk(Bstr(mail.from), Bstr(mail.fromAddress), Bstr(mail.to), Bstr(mail.toAddress),
                                         Bstr(mail.subject), Bstr(mail.letter), Bstr(""), Bstr("message")));
  std::string staged = staging.path() + "message.eml";
  if (autoReply) {
    std::string message = ReadWholeFile(staged);
    std::string marked = staging.path() + "marked.eml";
    // Placed before the whole text, the line becomes the first header and the component's own
    // output stays unchanged. A second file is written, so the one read is left as it was.
    WriteWhole(marked, AutoReplyHeader(message) + message);
    staged = marked;
  }
  // The link gives the finished file a second name; when staging is destroyed on return, its own
  // name goes and the queued one stays.
  return LinkUnique(staged, queueFolder_, name);
}

std::vector<std::string> CMailQueue::QueuedNames() const {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(queueFolder_, error), end; !error && entry != end; entry.increment(error)) {
    if (!entry->is_regular_file(error)) continue;
    std::string file = entry->path().filename().string();
    // Only "*.eml" is queued mail; the name is cut at its first ".eml".
    if (!file.ends_with(".eml")) continue;
    std::size_t cut = file.find(".eml");
    // A file whose name begins with ".eml" leaves nothing before the cut, so there is no name to
    // report.
    if (cut == 0) continue;
    names.push_back(file.substr(0, cut));
  }
  return names;
}

bool CMailQueue::IsAutomaticReply(std::string_view name) const {
  try {
    return CMessageHeaders::Parse(ReadWholeFile(queueFolder_ + std::string(name) + ".eml")).IsAutomatic();
  } catch (const TextError&) {
    return false;
  }
}

bool CMailQueue::MoveToFailed(std::string_view name) const {
  std::error_code error;
  fs::create_directories(failedFolder_, error);
  std::string source = queueFolder_ + std::string(name) + ".eml";
  try {
    // The new link is made before the old name is removed, so the message is in at least one
    // folder throughout. A failed link leaves the queued file where it was.
    LinkUnique(source, failedFolder_, name);
  } catch (const TextError&) {
    return false;
  }
  return ::unlink(source.c_str()) == 0;
}
