/*
 * Gives the converter tests their expected text, file and process helpers, a generated PDF and
 * line-wise text comparison. ReadFile yields an empty string for a path it cannot open, and others
 * build on that: ProcessGone takes it as proof that a process has gone, PidsIn as a list without
 * pids. PidsIn and HasLine both split text through Lines, while CopyFile and WriteScript both
 * write through WriteFile. ProcessesMentioning asks ProcessGone to drop processes that have
 * already ended.
 */
#include "TestSupport.h"

#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "com/Com.h"

namespace convert_test {

const std::vector<std::string>& ResumeTextLines() {
  // The amount after the euro sign is a literal of its own because a hex escape takes every hex
  // digit that follows: joined, \xAC and 45 would be read as the single escape \xAC45.
  static const std::vector<std::string> lines = {
      "Jane Q. Sample",
      "E-mail: jane.sample@example.com. Phone: 555-0100",
      "2015 \xE2\x80\x93 present: Lead Engineer, Fictional Widgets Ltd, Springfield.",
      "Built caf\xC3\xA9 point-of-sale software for Se\xC3\xB1or M\xC3\xBCller\xE2\x80\x99s chain; salary \xE2\x82\xAC"
      "45,000.",
      "1999 \xE2\x80\x93 2003: B.Sc. Computer Science, University of Nowhere.",
  };
  return lines;
}

const std::vector<std::string>& PlainTextLines() {
  static const std::vector<std::string> lines = {
      "Peter O. Fakename",
      "2016 \xE2\x80\x93 2024: Chef at \xE2\x80\x9CLe Caf\xC3\xA9 Imaginaire\xE2\x80\x9D, salary \xE2\x82\xAC"
      "38,000",
      "2010 \xE2\x80\x93 2016: Cook at M\xC3\xBCller\xE2\x80\x99s Gasthaus",
      "Skills: p\xC3\xA2tisserie, na\xC3\xAFve art, Se\xC3\xB1or-level Spanish",
  };
  return lines;
}

// `lines` is taken by value, so the caller's list, often one of the shared constant ones, stays as
// it was.
std::vector<std::string> Plus(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

std::string DataPath(std::string_view name) { return std::string(KV_CONVERT_TEST_DATA) + "/" + std::string(name); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool FileExists(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a symbolic link counts as existing even when its target is
  // gone.
  return ::lstat(path.c_str(), &info) == 0;
}

// The stream is closed when this returns, so the content can be read, or a script run, straight
// away.
void WriteFile(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void CopyFile(const std::string& from, const std::string& to) { WriteFile(to, ReadFile(from)); }

// A file made by a stream has no execute permission, so the mode is set after writing. Linux
// refuses to run a file still open for writing, which is why WriteFile must have closed it first.
void WriteScript(const std::string& folder, const std::string& name, std::string_view body) {
  const std::string path = folder + "/" + name;
  WriteFile(path, body);
  ::chmod(path.c_str(), 0755);
}

std::string PathWithFirst(const std::string& folder) {
  const char* path = std::getenv("PATH");
  return folder + ":" + (path ? path : "/usr/bin:/bin");
}

// Looks before it checks the deadline, so a wait of zero still gives one look; after that it polls
// every 20 ms.
bool ProcessGone(pid_t pid, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    if (stat.empty()) return true;
    // The state letter follows the command name, which stands in parentheses and may itself hold
    // spaces or parentheses. Searching from the end copes with that: in "42 (a) b) Z 1" the last
    // ')' is the one after b, and two places on is the Z of a zombie.
    std::size_t close = stat.rfind(')');
    if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z') return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::vector<pid_t> ProcessesMentioning(std::string_view text) {
  std::vector<pid_t> pids;
  DIR* proc = ::opendir("/proc");
  if (!proc) return pids;
  while (dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    // Entries such as "self" are not wholly numeric and are passed over, as is the test process
    // itself.
    if (!end || *end != '\0' || pid <= 0 || pid == ::getpid()) continue;
    std::string commandLine = ReadFile("/proc/" + std::string(entry->d_name) + "/cmdline");
    // The arguments in cmdline are separated by zero bytes, so `text` has to lie within one
    // argument; "a b" does not match the two arguments a and b.
    if (commandLine.find(text) == std::string::npos) continue;
    if (!ProcessGone(static_cast<pid_t>(pid), std::chrono::milliseconds(0))) pids.push_back(static_cast<pid_t>(pid));
  }
  ::closedir(proc);
  return pids;
}

std::vector<pid_t> PidsIn(const std::string& path) {
  std::vector<pid_t> pids;
  // A line that does not begin with a number makes stol throw, which fails the test instead of
  // losing a pid.
  for (const std::string& line : Lines(ReadFile(path)))
    if (!line.empty()) pids.push_back(static_cast<pid_t>(std::stol(line)));
  return pids;
}

std::string InflatingPdf(std::size_t contentBytes) {
  std::string rows;
  // Tm sets an absolute position, so each repeat of the block draws over the same sixty places,
  // from y = 720 down to 720 - 12 * 59 = 12, all inside the 792-point page.
  for (int row = 0; row < 60; ++row) rows += "1 0 0 1 72 " + std::to_string(720 - 12 * row) + " Tm (Resume) Tj ";
  std::string content = "BT /F1 12 Tf ";
  while (content.size() < contentBytes) content += rows;
  content += "ET\n";

  // compressBound gives the largest size the result can have, so the buffer cannot be too small;
  // compress2 then puts the real size into deflatedSize, and the resize cuts off the rest.
  std::string deflated(compressBound(content.size()), '\0');
  uLongf deflatedSize = deflated.size();
  if (compress2(reinterpret_cast<Bytef*>(deflated.data()), &deflatedSize,
                reinterpret_cast<const Bytef*>(content.data()), content.size(), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib could not compress the page content");
  deflated.resize(deflatedSize);

  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
      "/Contents 4 0 R >>",
      "<< /Length " + std::to_string(deflated.size()) + " /Filter /FlateDecode >>\nstream\n" + deflated + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < std::size(objects); ++i) {
    // The cross-reference table needs the byte at which each object starts, so the offset is taken
    // before the object is appended.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  // Entry 0 is the head of the free list, so five objects make a table of six entries, and /Size
  // in the trailer must agree.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[32];
    // Each entry must be exactly 20 bytes, including the space before the line end, because
    // readers find entries by multiplying.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(table) + "\n%%EOF\n";
  return pdf;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final line end adds no empty line, but blank lines between others are kept: "a\n\nb\n" gives
  // "a", "" and "b".
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool HasLine(std::string_view text, std::string_view line) {
  for (const std::string& candidate : Lines(text))
    if (candidate == line) return true;
  return false;
}

std::string Squeezed(std::string_view text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '|') {
      space = true;
      continue;
    }
    // A separator is written only once a further character follows on the same line, so none is
    // left at either end: "| C++ |  12 years |" becomes "C++ 12 years".
    if (space && !out.empty() && out.back() != '\n' && c != '\n') out += ' ';
    space = false;
    out += c;
  }
  return out;
}

std::string TakeErrorDescription() {
  ComPtr<IErrorInfo> info;
  // GetErrorInfo hands over the thread's error object and clears it, so a second call gives ""
  // until another error is set.
  if (GetErrorInfo(0, info.GetAddressOf()) != S_OK || !info) return {};
  Bstr description;
  info->GetDescription(&description);
  return description.str();
}

}  // namespace convert_test
