#pragma once
// A console reporter that also prints how each benchmark compares with a
// baseline benchmark measured in the same run, so figures do not depend on
// the machine's speed alone.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::string baseline) : baseline_(std::move(baseline)) {}

  // With repetitions the median of each benchmark is compared, else its one run.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        timePerIteration_[name] = run.GetAdjustedRealTime();
        medians_.insert(name);
      } else if (run.run_type == Run::RT_Iteration && !medians_.count(name)) {
        timePerIteration_[name] = run.GetAdjustedRealTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    auto baseline = timePerIteration_.find(baseline_);
    if (baseline == timePerIteration_.end()) return;
    for (const auto& [name, time] : timePerIteration_)
      if (name != baseline_)
        std::printf("ratio %s / %s = %.2f\n", name.c_str(), baseline_.c_str(), time / baseline->second);
  }

 private:
  std::string baseline_;
  std::map<std::string, double> timePerIteration_;
  std::set<std::string> medians_;
};
