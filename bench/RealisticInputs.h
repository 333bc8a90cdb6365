#pragma once
// The inputs of the benchmarks on documents as people send them: those
// bench/make-realistic-inputs.py made into the folder KV_BENCH_REALISTIC
// names (bench/run.sh makes them once and sets it), else the committed
// corpus of resumes as people and their tools write them
// (parsing/tests/world), which is what the small run reads.

#include <filesystem>
#include <string>
#include <vector>

class RealisticInputs {
 public:
  // From KV_BENCH_REALISTIC, or the committed corpus when it is not set.
  static RealisticInputs FromEnvironment();

  // Where the inputs come from, to print beside the figures.
  std::string Description() const;
  // Resume texts: the made ones, or the corpus's .txt documents.
  std::vector<std::string> ResumeTexts() const;
  // A folder of documents to import: the made one, or every document of the corpus.
  std::vector<std::filesystem::path> Documents() const;
  // Letters of a mailbox, each as it travels (RFC 5322). The corpus has
  // none: the benchmark writes its own around the corpus's documents.
  std::vector<std::string> Letters() const;

 private:
  RealisticInputs(std::filesystem::path root, bool made) : root_(std::move(root)), made_(made) {}

  std::filesystem::path root_;
  bool made_;
};
