#include "server/engine/ConverterProbe.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "com/Com.h"
#include "convert/KVConvert.h"
#include "server/engine/MessageFolder.h"
#include "text/Ascii.h"

// The Word 97 probe document, built into the program (probe/probe.doc).
extern "C" const unsigned char kv_probe_doc_begin[];
extern "C" const unsigned char kv_probe_doc_end[];
asm(".section .rodata\n"
    ".global kv_probe_doc_begin\n"
    ".hidden kv_probe_doc_begin\n"
    "kv_probe_doc_begin:\n"
    ".incbin \"" KV_PROBE_DOC_PATH
    "\"\n"
    ".global kv_probe_doc_end\n"
    ".hidden kv_probe_doc_end\n"
    "kv_probe_doc_end:\n"
    ".previous\n");

namespace {

constexpr std::string_view kProbeText =
    "This document checks that resumes of its kind can be converted to text on this machine.\n";

std::string ProbeDocument(const std::string& extension) {
  if (extension == ".doc")
    return std::string(reinterpret_cast<const char*>(kv_probe_doc_begin),
                       static_cast<std::size_t>(kv_probe_doc_end - kv_probe_doc_begin));
  if (extension == ".rtf")
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 " + std::string(kProbeText) + "\\par}";
  if (extension == ".htm" || extension == ".html")
    return "<html><body><p>" + std::string(kProbeText) + "</p></body></html>";
  return std::string(kProbeText);
}

}  // namespace

CConverterProbe::CConverterProbe(IConvert& converter, std::string folder)
    : converter_(converter), folder_(std::move(folder)) {}

bool CConverterProbe::Works(std::string_view extension) {
  std::string key = text::LowerAscii(extension);
  auto known = answers_.find(key);
  if (known != answers_.end()) return known->second;
  bool works = Probe(key);
  answers_[key] = works;
  return works;
}

bool CConverterProbe::Probe(const std::string& extension) {
  std::optional<CMessageFolder> folder = CMessageFolder::Create(folder_);
  if (!folder) return false;
  const std::string document = folder->path() + "/probe" + extension;
  {
    std::ofstream file(document, std::ios::binary);
    std::string bytes = ProbeDocument(extension);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) return false;
  }
  if (FAILED(converter_.Process(Bstr(document)))) return false;
  std::error_code error;
  return std::filesystem::file_size(document + ".txt", error) > 0 && !error;
}
