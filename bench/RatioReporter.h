#pragma once
// A console reporter that also prints how each benchmark compares with a
// baseline benchmark measured in the same run, so figures do not depend on
// the machine's speed alone. Benchmarks are named without their run counts
// (iterations, repeats, minimum time), so that the baseline is found at
// either size (BenchSize.h).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(const std::string& baseline) : baseline_(WithoutRunCounts(baseline)) {}

  // With repetitions the median of each benchmark is compared, else its one run.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::string name = WithoutRunCounts(run.run_name.str());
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
  // The name without its "iterations:", "repeats:" and "min_time:" parts.
  static std::string WithoutRunCounts(const std::string& name) {
    std::istringstream parts(name);
    std::string part, kept;
    while (std::getline(parts, part, '/')) {
      if (part.rfind("iterations:", 0) == 0 || part.rfind("repeats:", 0) == 0 || part.rfind("min_time:", 0) == 0)
        continue;
      kept += (kept.empty() ? "" : "/") + part;
    }
    return kept;
  }

  std::string baseline_;
  std::map<std::string, double> timePerIteration_;
  std::set<std::string> medians_;
};
