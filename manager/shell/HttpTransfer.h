#pragma once
// CHttpTransfer: fetches web resources over HTTP(S) with libcurl on a worker
// thread of its own, each either kept in memory as text or written to a
// file in a download folder. After each address fully received, and after a
// failure (which ends the run), Completed is emitted; the receiver then reads
// Failed, ErrorText and Text. Certificates and host names are always
// checked, at most five redirects are followed, every transfer has time
// limits, an answer kept in memory has a size limit, and any status outside
// 2xx (401 and 407 too) is a failure.

#include <QObject>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class QThread;

class CHttpTransfer : public QObject {
  Q_OBJECT

 public:
  struct TimeLimits {
    std::chrono::milliseconds connect{std::chrono::seconds(20)};
    std::chrono::milliseconds whole{std::chrono::seconds(60)};  // one address, connection to last byte
  };

  explicit CHttpTransfer(QObject* parent = nullptr);
  // Aborts a running worker and waits for it.
  ~CHttpTransfer() override;

  // What the next run fetches and how; set while no worker runs.
  void SetAddresses(std::vector<std::string> addresses);
  void SetMemoryMode(bool memory);
  // The largest answer memory mode keeps; a larger one fails the run.
  void SetMemoryLimit(std::size_t bytes);
  // Where file mode writes; a folder path ending in "/".
  void SetDownloadFolder(std::string folder);
  // Sent to the server when the user name is not empty.
  void SetLogin(std::string user, std::string password);
  void SetTimeLimits(TimeLimits limits);

  // Starts the worker over the addresses; with `wait`, returns only after
  // it ended (the caller's events are handled meanwhile).
  void Get(bool wait);
  // Makes a running worker stop at once; it then reports nothing more.
  void Abort();
  // Waits for the worker's end and forgets it.
  void Close();
  bool IsRunning() const;

  // The run itself on the calling thread; `completed` is called where
  // Completed would be emitted. The worker runs this.
  void Run(const std::function<void()>& completed);

  bool Failed() const;
  std::string ErrorText() const;
  // The last body received in memory mode.
  std::string Text() const;
  // The failure's number: libcurl's code, or the HTTP status of a bad status.
  long LastError() const;
  // The file the last address went to in file mode.
  std::string LocalPath() const;

  // The local file name for an address's path: its last segment with "?"
  // and "*" made "_"; "unknown.htm" for an empty one, "." or "..".
  static std::string LocalFileName(const std::string& path);

 signals:
  void Completed();

 private:
  struct Fetch;
  enum class Outcome { Received, Failed, Aborted, Skipped };
  Outcome FetchOne(const std::string& address);
  void Fail(int stringId, long error);
  void FailTooLarge();

  std::vector<std::string> addresses_;
  bool memoryMode_ = true;
  std::size_t memoryLimit_ = 16 * 1024 * 1024;
  std::string downloadFolder_;
  std::string user_;
  std::string password_;
  TimeLimits limits_;
  std::atomic<bool> abort_{false};
  QThread* worker_ = nullptr;

  mutable std::mutex resultMutex_;  // the results below, read by the caller while the worker runs
  bool failed_ = false;
  std::string errorText_;
  std::string text_;
  long lastError_ = 0;
  std::string localPath_;
};
