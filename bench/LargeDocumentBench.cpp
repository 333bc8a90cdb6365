// The text extractor on documents at the input limit (128 MiB) read from
// disk, as ConvertObj reads them: an ordinary page of paragraphs (the
// baseline), pages whose bytes grow when decoded (Windows-1252 0x80, which
// is "€", as plain text and in a page; CJK text in UTF-16), a page of tables
// nested in each cell, and one of nothing but <table> tags before its only
// text. Besides the time, each reports the peak of resident memory while it
// converts (the document itself included), and fails at 256 MiB or more.

#include <sys/resource.h>

#include <fstream>
#include <string>

#include "BenchSize.h"
#include "RatioReporter.h"
#include "common/PrivateFolder.h"
#include "convert/TextExtractor.h"

namespace {

const std::size_t kPageBytes = bench_size::Pick(std::size_t{128} << 20, std::size_t{1} << 20);
constexpr long kLimitMiB = 256;

// Writes `head`, then `unit` again and again, then `tail`: kPageBytes in all,
// a piece at a time.
void WritePage(const std::string& path, const std::string& head, const std::string& unit, const std::string& tail) {
  std::ofstream file(path, std::ios::binary);
  file << head;
  std::string block;
  while (block.size() < (std::size_t{1} << 20)) block += unit;
  std::size_t left = kPageBytes - head.size() - tail.size();
  while (left >= unit.size()) {
    const std::size_t n = std::min(left, block.size()) / unit.size() * unit.size();
    file.write(block.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
  file << std::string(left, ' ') << tail;
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void Extract(benchmark::State& state, const std::string& path) {
  long peakMiB = 0;
  std::size_t textBytes = 0;
  for (auto _ : state) {
    // The peak starts again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    kvconvert::PdfTextHelper pdf;
    const kvconvert::Extraction extraction = kvconvert::ExtractDocumentText(path, kvconvert::ConverterLimits(), pdf);
    if (!extraction.succeeded) {
      state.SkipWithError(extraction.failure.c_str());
      return;
    }
    textBytes = extraction.text.size();
    peakMiB = std::max(peakMiB, PeakKiB() / 1024);
  }
  state.counters["peak_MiB"] = static_cast<double>(peakMiB);
  state.counters["text_MiB"] = static_cast<double>(textBytes) / (1 << 20);
  if (peakMiB >= kLimitMiB) state.SkipWithError("the conversion took 256 MiB or more");
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::Create("kvlarge-");
  if (!folder) return 1;
  struct Page {
    const char* name;
    const char* file;
    std::string head, unit, tail;
  };
  const Page pages[] = {
      {"Page/ordinary", "ordinary.htm", "<html><body>", "<p>Senior engineer, <b>5 years</b> of C++ &amp; Qt.</p>\n",
       "</body></html>"},
      {"Text/windows-1252 0x80", "euro.txt", "", "\x80", ""},
      {"Page/windows-1252 0x80", "euro.htm", "<html><body><p>", "\x80", ""},
      {"Text/UTF-16 CJK", "cjk.txt", "\xFF\xFE", "\x2D\x4E", ""},
      {"Page/tables nested in each cell", "cells.htm", "", "<table><tr><td>\x80", ""},
      {"Page/nothing but tables", "tables.htm", "<html><body>", "<table>", "<tr><td>Ann Smith"},
  };
  for (const Page& page : pages) {
    const std::string path = folder->Join(page.file);
    WritePage(path, page.head, page.unit, page.tail);
    benchmark::RegisterBenchmark(page.name, Extract, path)
        ->Iterations(bench_size::Pick(3, 1))
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("Page/ordinary/iterations:3/real_time");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  folder->Remove();
  return 0;
}
