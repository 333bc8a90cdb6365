// Our HTML-to-text converter on pages as large as a document may be (just
// under the 128 MiB limit): an ordinary page of paragraphs (the baseline), a
// page that is one tag of millions of attributes, and one whose attribute
// value is Windows-1252 text three times its size in UTF-8. Besides the time,
// each reports how far the conversion raised the peak of resident memory,
// and fails when it rose by 256 MiB or more.

#include <sys/resource.h>

#include <fstream>
#include <string>

#include "BenchSize.h"
#include "RatioReporter.h"
#include "convert/HtmlToText.h"

namespace {

const std::size_t kPageBytes = bench_size::Pick((std::size_t{128} << 20) - 4096, std::size_t{1} << 20);
constexpr long kLimitMiB = 256;

// `head`, then `repeated` until the page holds kPageBytes, then `tail`.
std::string Page(const std::string& head, const std::string& repeated, const std::string& tail) {
  std::string page;
  page.reserve(kPageBytes);
  page += head;
  while (page.size() + repeated.size() + tail.size() <= kPageBytes) page += repeated;
  return page + tail;
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void Convert(benchmark::State& state, const std::string& page) {
  long growthMiB = 0;
  for (auto _ : state) {
    // The peak starts again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = PeakKiB();
    const std::string text = kvconvert::HtmlToText(page);
    benchmark::DoNotOptimize(text.data());
    growthMiB = std::max(growthMiB, (PeakKiB() - before) / 1024);
  }
  state.counters["peak_growth_MiB"] = static_cast<double>(growthMiB);
  if (growthMiB >= kLimitMiB) state.SkipWithError("the conversion took 256 MiB or more");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string ordinary =
      Page("<html><body>", "<p>Senior engineer, <b>5 years</b> of C++ &amp; Qt.</p>\n", "</body></html>");
  const std::string attributes = Page("<p>before</p><div", " a", ">after</div>");
  const std::string windows1252 = Page("<p>before</p><div title='", "\x80", "'>after</div>");
  for (const auto& [name, page] : {std::pair{"Page/ordinary", &ordinary}, std::pair{"Page/attributes", &attributes},
                                   std::pair{"Page/windows-1252 value", &windows1252}})
    benchmark::RegisterBenchmark(name, Convert, *page)
        ->Iterations(bench_size::Pick(3, 1))
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Page/ordinary/iterations:3/real_time");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
