/*
 * Reads the benchmarks' input files from one of two root folders. FromEnvironment picks the root,
 * and the flag stored with it decides which subfolder and extensions each listing method uses.
 * Those methods walk the disk anew at each call and return results in path order. A missing folder
 * or a file that cannot be opened ends in std::runtime_error.
 */
#include "RealisticInputs.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps the line ends as they are on disk.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The regular files under `folder` whose extension is one of `extensions`
// (any when empty), in the order of their paths.
std::vector<fs::path> FilesUnder(const fs::path& folder, const std::set<std::string>& extensions) {
  if (!fs::is_directory(folder)) throw std::runtime_error("no folder " + folder.string());
  std::vector<fs::path> files;
  // Extensions are compared exactly, case included: "a.TXT" does not match ".txt".
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && (extensions.empty() || extensions.count(entry.path().extension().string())))
      files.push_back(entry.path());
  // The directory iterator promises no order; sorting gives each run the same sequence.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

RealisticInputs RealisticInputs::FromEnvironment() {
  const char* made = std::getenv("KV_BENCH_REALISTIC");
  // A variable set to an empty string counts as not set.
  if (made && *made) return RealisticInputs(made, true);
  return RealisticInputs(WORLD_CORPUS, false);
}

std::string RealisticInputs::Description() const {
  return (made_ ? "inputs made by bench/make-realistic-inputs.py in " : "the committed corpus ") + root_.string();
}

std::vector<std::string> RealisticInputs::ResumeTexts() const {
  std::vector<std::string> texts;
  for (const fs::path& path : FilesUnder(made_ ? root_ / "texts" : root_, {".txt"})) texts.push_back(ReadFile(path));
  return texts;
}

std::vector<fs::path> RealisticInputs::Documents() const {
  if (made_) return FilesUnder(root_ / "folder", {});
  return FilesUnder(root_, {".doc", ".rtf", ".htm", ".txt"});
}

std::vector<std::string> RealisticInputs::Letters() const {
  std::vector<std::string> letters;
  if (!made_) return letters;
  for (const fs::path& path : FilesUnder(root_ / "mailbox", {".eml"})) letters.push_back(ReadFile(path));
  return letters;
}
