/*
 * Runs a list of addresses through libcurl, one after the other, on a worker thread. Get starts
 * the worker, Run walks the list and acts on the outcome of FetchOne, and FetchOne sets up a
 * handle whose callbacks in Fetch take the body and watch for an abort. The settings are read by
 * the worker without a lock, so they must be set before Get. The results are shared with the
 * caller under resultMutex_, which each getter and each failure method takes for itself.
 */
#include "manager/shell/HttpTransfer.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <memory>

#include "mail/CurlConnection.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

constexpr long kMostRedirects = 5;
const char* const kUserAgent = "ZB/QE Agent/1.0";
const char* const kWebProtocols = "http,https";

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// The string's "%d" filled with the number; texts without one stay as they are.
std::string StringWithNumber(int id, long number) {
  std::string text = LoadResString(id);
  if (std::size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(number));
  return text;
}

bool IsSuccess(long status) { return status >= 200 && status < 300; }

// libcurl allocates the part's text, so it is copied and then released with curl_free. A part that
// is missing gives an empty string.
std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string value = text;
  curl_free(text);
  return value;
}

}  // namespace

// What one address's callbacks write to and look at.
struct CHttpTransfer::Fetch {
  const std::atomic<bool>* abort = nullptr;
  QFile* file = nullptr;  // file mode
  std::string body;       // memory mode
  std::size_t limit = 0;  // memory mode: the most bytes kept
  bool tooLarge = false;

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& fetch = *static_cast<Fetch*>(self);
    const size_t bytes = size * count;
    // Any count other than the bytes offered makes libcurl stop with a write error, so a short
    // write, as on a full disk, ends the transfer.
    if (fetch.file)
      return fetch.file->write(data, static_cast<qint64>(bytes)) == static_cast<qint64>(bytes) ? bytes : 0;
    // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 10 and
    // 8 bytes held, a piece of 2 is kept and a piece of 3 is refused whole.
    if (bytes > fetch.limit - fetch.body.size()) {
      fetch.tooLarge = true;
      return 0;  // libcurl ends the transfer with a write error
    }
    fetch.body.append(data, bytes);
    return bytes;
  }
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A result other than 0 makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<Fetch*>(self)->abort->load() ? 1 : 0;
  }
};

CHttpTransfer::CHttpTransfer(QObject* parent) : QObject(parent) {}

CHttpTransfer::~CHttpTransfer() {
  // Without the abort first, Close would wait until the worker had gone through all its addresses.
  Abort();
  Close();
}

void CHttpTransfer::SetAddresses(std::vector<std::string> addresses) { addresses_ = std::move(addresses); }
void CHttpTransfer::SetMemoryMode(bool memory) { memoryMode_ = memory; }
void CHttpTransfer::SetMemoryLimit(std::size_t bytes) { memoryLimit_ = bytes; }
void CHttpTransfer::SetDownloadFolder(std::string folder) { downloadFolder_ = std::move(folder); }
void CHttpTransfer::SetLogin(std::string user, std::string password) {
  user_ = std::move(user);
  password_ = std::move(password);
}
void CHttpTransfer::SetTimeLimits(TimeLimits limits) { limits_ = limits; }

void CHttpTransfer::Get(bool wait) {
  // An earlier run is waited for, not aborted. The flag is cleared only after that, or an abort
  // meant for the earlier run could be lost.
  Close();
  abort_ = false;
  worker_ = QThread::create([this] { Run([this] { emit Completed(); }); });
  worker_->start();
  // The waiting loop checks the worker in steps of 20 ms and handles events in between, so slots
  // can run before Get returns.
  if (!wait) return;
  while (!worker_->wait(QDeadlineTimer(20))) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  Close();
  // The reports the worker queued last.
  QCoreApplication::processEvents();
}

// Only sets a flag. The worker sees it between two addresses and in the progress callback during a
// transfer.
void CHttpTransfer::Abort() { abort_ = true; }

void CHttpTransfer::Close() {
  if (!worker_) return;
  // A QThread must not be deleted while it runs, so the wait comes before the delete.
  worker_->wait();
  delete worker_;
  worker_ = nullptr;
}

bool CHttpTransfer::IsRunning() const { return worker_ && !worker_->isFinished(); }

bool CHttpTransfer::Failed() const {
  std::lock_guard lock(resultMutex_);
  return failed_;
}
std::string CHttpTransfer::ErrorText() const {
  std::lock_guard lock(resultMutex_);
  return errorText_;
}
std::string CHttpTransfer::Text() const {
  std::lock_guard lock(resultMutex_);
  return text_;
}
long CHttpTransfer::LastError() const {
  std::lock_guard lock(resultMutex_);
  return lastError_;
}
std::string CHttpTransfer::LocalPath() const {
  std::lock_guard lock(resultMutex_);
  return localPath_;
}

// Expects the path alone, without host or query: "/files/a*b.zip" gives "a_b.zip", and "/files/"
// gives "unknown.htm".
std::string CHttpTransfer::LocalFileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (char& c : name)
    if (c == '?' || c == '*' || c == '\\') c = '_';
  // "." and ".." name folders and could not be opened as files.
  if (name.empty() || name == "." || name == "..") return "unknown.htm";
  return name;
}

void CHttpTransfer::Run(const std::function<void()>& completed) {
  {
    std::lock_guard lock(resultMutex_);
    // Only the flag is reset. The error text, the number and the last body stay from an earlier
    // run, so they mean something only together with Failed.
    failed_ = false;
  }
  kvmail::EnsureCurl();
  for (const std::string& address : addresses_) {
    if (abort_) return;
    // A received address leads on to the next, a failure is reported and ends the run, and an
    // abort ends it without a report. An address that cannot be parsed is passed over, also
    // without a report.
    switch (FetchOne(address)) {
      case Outcome::Received:
        // Called with resultMutex_ free, so the receiver may use the getters right here.
        completed();
        break;
      case Outcome::Failed:
        completed();
        return;
      case Outcome::Aborted:
        return;
      case Outcome::Skipped:
        break;
    }
  }
}

CHttpTransfer::Outcome CHttpTransfer::FetchOne(const std::string& address) {
  UrlHandle url(curl_url(), curl_url_cleanup);
  if (!url) return Outcome::Aborted;
  // An address without a scheme is taken as plain HTTP.
  if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK &&
      curl_url_set(url.get(), CURLUPART_URL, ("http://" + address).c_str(), 0) != CURLUE_OK)
    return Outcome::Skipped;
  // Declared after the URL handle and so destroyed before it; the transfer refers to that URL
  // through CURLOPT_CURLU.
  CurlHandle curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return Outcome::Aborted;

  Fetch fetch;
  fetch.abort = &abort_;
  fetch.limit = memoryLimit_;
  QFile file;
  if (!memoryMode_) {
    const std::string path = downloadFolder_ + LocalFileName(UrlPart(url.get(), CURLUPART_PATH));
    {
      // The lock ends with this block because Fail takes the same mutex, which is not recursive.
      std::lock_guard lock(resultMutex_);
      localPath_ = path;
    }
    file.setFileName(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      Fail(str::kFileOpenError, static_cast<long>(file.error()));
      return Outcome::Failed;
    }
    fetch.file = &file;
  }

  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_CURLU, url.get());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kWebProtocols);
  // Redirects have a protocol list of their own; this one keeps a web address from leading to
  // another kind, such as a local file.
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMostRedirects);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect.count()));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.whole.count()));
  // Keeps libcurl from using signals for its time limits, which does not go with several threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
  kvmail::ApplyTlsChecks(handle);
  if (!user_.empty()) {
    curl_easy_setopt(handle, CURLOPT_USERNAME, user_.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, password_.c_str());
  }
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Fetch::OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &fetch);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Fetch::OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &fetch);
  // libcurl calls the progress callback only with this set to 0; without it an abort would go
  // unnoticed during a transfer.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

  const CURLcode result = curl_easy_perform(handle);
  // Stays 0 when no answer came, which the choice of the error below relies on.
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  file.close();
  // The flag is tested too, so an abort that comes just as the transfer ends still counts, and the
  // file is removed.
  if (abort_ || result == CURLE_ABORTED_BY_CALLBACK) {
    if (fetch.file) file.remove();
    return Outcome::Aborted;
  }
  // Both are needed: libcurl reports CURLE_OK for a complete 404 answer as well.
  if (result == CURLE_OK && IsSuccess(status)) {
    std::lock_guard lock(resultMutex_);
    if (memoryMode_) text_ = std::move(fetch.body);
    return Outcome::Received;
  }
  if (fetch.file) file.remove();
  // Tested before the status, since such an answer can carry status 200 and would then be reported
  // as a read error.
  if (fetch.tooLarge) {
    FailTooLarge();
    return Outcome::Failed;
  }
  // Without a status, or with a good status and a broken transfer, the number is libcurl's code;
  // for a 404 it is 404.
  if (status == 0) {
    Fail(str::kConnectError, result);  // no answer: connection, TLS or time limit
  } else if (!IsSuccess(status)) {
    Fail(str::kNoValidResponse, status);
  } else {
    Fail(str::kFileReadError, result);
  }
  return Outcome::Failed;
}

void CHttpTransfer::FailTooLarge() {
  std::lock_guard lock(resultMutex_);
  failed_ = true;
  lastError_ = CURLE_WRITE_ERROR;
  errorText_ = "The server's answer is larger than " + std::to_string(memoryLimit_) + " bytes and was not read.";
}

void CHttpTransfer::Fail(int stringId, long error) {
  std::lock_guard lock(resultMutex_);
  failed_ = true;
  lastError_ = error;
  errorText_ = StringWithNumber(stringId, error);
}
