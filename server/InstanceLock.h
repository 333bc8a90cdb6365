#pragma once
// CInstanceLock: the server runs once per user: an exclusive flock on a lock
// file in its folder, held until the process ends.

#include <optional>
#include <string>

class CInstanceLock {
 public:
  // The lock file's name: the name of the server's single-instance mutex.
  static constexpr const char* kLockName = "KV SERVER-8B953F45_8A03_11DA_A1B8_444553540000.lock";

  // Takes the lock in `folder`; nullopt when another process holds it (or
  // the file cannot be opened).
  static std::optional<CInstanceLock> Take(const std::string& folder);
  CInstanceLock(CInstanceLock&& other) noexcept;
  CInstanceLock& operator=(CInstanceLock&&) = delete;
  CInstanceLock(const CInstanceLock&) = delete;
  ~CInstanceLock();

 private:
  explicit CInstanceLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};
