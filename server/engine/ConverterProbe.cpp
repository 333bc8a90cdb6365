#include "server/engine/ConverterProbe.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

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

std::string WordProbe() {
  return std::string(reinterpret_cast<const char*>(kv_probe_doc_begin),
                     static_cast<std::size_t>(kv_probe_doc_end - kv_probe_doc_begin));
}

// The Word probe as a pre-release of Word 97 numbered its format (0xC0): the
// Word reader of the text helper leaves such a document to catdoc and
// antiword, so that this one probes them. Its FIB begins its stream, at a
// sector's start, with Word's signature.
std::string WordProbeForCatdoc() {
  std::string document = WordProbe();
  for (std::size_t at = 512; at + 4 <= document.size(); at += 512) {
    if (document.compare(at, 2, "\xEC\xA5") != 0) continue;
    document[at + 2] = '\xC0';
    document[at + 3] = '\0';
    break;
  }
  return document;
}

// Good documents of the kind: a Word document for each of its converters.
std::vector<std::string> ProbeDocuments(const std::string& extension) {
  if (extension == ".doc") return {WordProbe(), WordProbeForCatdoc()};
  if (extension == ".rtf")
    return {"{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 " + std::string(kProbeText) + "\\par}"};
  if (extension == ".htm" || extension == ".html")
    return {"<html><body><p>" + std::string(kProbeText) + "</p></body></html>"};
  return {std::string(kProbeText)};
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
  int index = 0;
  for (const std::string& bytes : ProbeDocuments(extension)) {
    const std::string document = folder->path() + "/probe" + std::to_string(++index) + extension;
    {
      std::ofstream file(document, std::ios::binary);
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!file.flush()) return false;
    }
    if (FAILED(converter_.Process(Bstr(document)))) return false;
    std::error_code error;
    if (std::filesystem::file_size(document + ".txt", error) == 0 || error) return false;
  }
  return true;
}
