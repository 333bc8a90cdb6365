#pragma once
// Watches a folder (inotify) for the opening of the files in it, so that a
// test can show that something named there was never read. Throws
// std::runtime_error when the watch cannot be set.

#include <string>
#include <vector>

class FolderOpenWatch {
 public:
  explicit FolderOpenWatch(const std::string& folder);
  ~FolderOpenWatch();
  FolderOpenWatch(const FolderOpenWatch&) = delete;
  FolderOpenWatch& operator=(const FolderOpenWatch&) = delete;

  // The names of the files opened since the watch began or since the last
  // call, in the order they were opened; a file opened twice is named twice.
  std::vector<std::string> Opened();

 private:
  int descriptor_;
};
