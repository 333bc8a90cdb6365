#pragma once
// Helpers shared by the tests of KVConvert: test documents, scratch folders,
// fake converters on PATH, and looks at the processes and files left behind.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"

namespace convert_test {

// Lines of the resume of "Jane Q. Sample" (resume.doc, .rtf, .pdf) outside
// its table, as every converter gives them.
const std::vector<std::string>& ResumeTextLines();
// Lines of resume-utf8.txt and resume-1252.txt.
const std::vector<std::string>& PlainTextLines();
// `lines` followed by `more`.
std::vector<std::string> Plus(std::vector<std::string> lines, const std::vector<std::string>& more);

// convert/tests/data/<name>.
std::string DataPath(std::string_view name);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
void WriteFile(const std::string& path, std::string_view content);
void CopyFile(const std::string& from, const std::string& to);

// Writes an executable script (a fake converter, say) `folder/name`.
void WriteScript(const std::string& folder, const std::string& name, std::string_view body);
// PATH with `folder` in front.
std::string PathWithFirst(const std::string& folder);

// True when the process has ended (gone, or a zombie waiting for its reaper)
// within `wait`.
bool ProcessGone(pid_t pid, std::chrono::milliseconds wait = std::chrono::seconds(5));
// Processes (not this one) whose command line or environment-free argument
// list mentions `text`.
std::vector<pid_t> ProcessesMentioning(std::string_view text);
// Pids written one per line into a file by a fake converter.
std::vector<pid_t> PidsIn(const std::string& path);

// A one-page PDF of a few hundred KB whose page content, a Flate stream,
// inflates to `contentBytes` of text shown at the same sixty places again and
// again: Poppler keeps each character in memory (tens of bytes each) until
// the page ends, so 64 MiB of content asks it for gigabytes.
std::string InflatingPdf(std::size_t contentBytes);

std::vector<std::string> Lines(std::string_view text);
bool HasLine(std::string_view text, std::string_view line);
// The text with tabs and runs of spaces as one space, for comparing table rows.
std::string Squeezed(std::string_view text);

// The description in this thread's error object (taken from it), "" if none.
std::string TakeErrorDescription();

}  // namespace convert_test
