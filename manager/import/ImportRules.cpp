#include "manager/import/ImportRules.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

}  // namespace

std::string CImportRules::Extension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string() : Lower(name.substr(dot));
}

bool CImportRules::IsWanted(std::string_view path, const ImportFormats& formats) {
  const std::string extension = Extension(path);
  if (extension == ".html" || extension == ".htm") return formats.html;
  if (extension == ".rtf" || extension == ".doc") return formats.word;
  if (extension == ".pdf") return formats.pdf;
  if (extension == ".txt") return formats.text;
  return false;
}

bool CImportRules::IsListed(const std::vector<std::string>& listed, std::string_view path) {
  return std::find(listed.begin(), listed.end(), path) != listed.end();
}

std::string CImportRules::FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool CImportRules::SameFolder(std::string_view first, std::string_view second) {
  // Case folding of the whole text, not only of ASCII letters.
  return QString::fromUtf8(first.data(), static_cast<qsizetype>(first.size()))
             .compare(QString::fromUtf8(second.data(), static_cast<qsizetype>(second.size())), Qt::CaseInsensitive) ==
         0;
}

std::string CImportRules::ImportedText(int added) {
  return "Imported " + std::to_string(added) + (added == 1 ? " resume" : " resumes");
}

std::string CImportRules::NotStoredText(int refused) {
  return "Not stored " + std::to_string(refused) + (refused == 1 ? " resume" : " resumes");
}

double CImportRules::SalaryOf(std::string_view rate) {
  if (rate.size() <= 1) return 0;
  return static_cast<double>(std::atol(std::string(rate).c_str()));
}

std::string CImportRules::ProcessText(int number, int count) {
  return "Import process   " + std::to_string(number) + "(" + std::to_string(count) + ")";
}
