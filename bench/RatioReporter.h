#pragma once
// A console reporter that also prints how each benchmark compares with a
// baseline benchmark measured in the same run, so figures do not depend on
// the machine's speed alone. Benchmarks are named without their run counts
// (iterations, repeats, minimum time), so that the baseline is found at
// either size (BenchSize.h). Pairs of benchmarks may also be compared with
// each other, per item where both count items (SetItemsProcessed), so that
// runs over different numbers of inputs compare.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(const std::string& baseline) : baseline_(WithoutRunCounts(baseline)) {}
  // Also each {benchmark, its baseline} of `pairs`.
  RatioReporter(const std::string& baseline, const std::vector<std::pair<std::string, std::string>>& pairs)
      : RatioReporter(baseline) {
    for (const auto& [name, base] : pairs) pairs_.emplace_back(WithoutRunCounts(name), WithoutRunCounts(base));
  }

  // With repetitions the median of each benchmark is compared, else its one run.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::string name = WithoutRunCounts(run.run_name.str());
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && !medians_.count(name))) {
        timePerIteration_[name] = run.GetAdjustedRealTime();
        auto items = run.counters.find("items_per_second");
        if (items != run.counters.end() && items->second.value > 0) itemsPerSecond_[name] = items->second.value;
      }
      if (median) medians_.insert(name);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    auto baseline = timePerIteration_.find(baseline_);
    if (baseline == timePerIteration_.end()) return PrintPairs();
    for (const auto& [name, time] : timePerIteration_)
      if (name != baseline_)
        std::printf("ratio %s / %s = %.2f\n", name.c_str(), baseline_.c_str(), time / baseline->second);
    PrintPairs();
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

  // Time per item of each pair's benchmark over its baseline's (per
  // iteration when either counts no items).
  void PrintPairs() const {
    for (const auto& [name, base] : pairs_) {
      auto time = timePerIteration_.find(name), baseTime = timePerIteration_.find(base);
      if (time == timePerIteration_.end() || baseTime == timePerIteration_.end()) continue;
      auto items = itemsPerSecond_.find(name), baseItems = itemsPerSecond_.find(base);
      if (items != itemsPerSecond_.end() && baseItems != itemsPerSecond_.end())
        std::printf("ratio per item %s / %s = %.2f\n", name.c_str(), base.c_str(), baseItems->second / items->second);
      else
        std::printf("ratio %s / %s = %.2f\n", name.c_str(), base.c_str(), time->second / baseTime->second);
    }
  }

  std::string baseline_;
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> itemsPerSecond_;
  std::map<std::string, double> timePerIteration_;
  std::set<std::string> medians_;
};
