// Scores the parser on a corpus of resume documents: each document that has a
// truth file beside it (<document>.truth, see ResumeTruth.h) is converted as
// KVServer converts attachments (KVConvert, extraction mode; .docx and .odt,
// which only Word mode reads, as the import reads them with LibreOffice), parsed with the
// tables of a test database (the shipped seed) and compared with its truth.
// Prints the fields right of all, per kind of field and per document, and
// every wrong field.
//
//   parsing_score [--only TEXT] [--text] CORPUS_FOLDER
//
// --only scores the documents whose path holds TEXT; --text prints the text
// each document converts to, as the parser gets it, instead of scoring.
//
// Needs the test cluster (tools/testdb.sh; tools/parser-score.sh starts one).
// Exits 0 when every document was scored, whatever the score; 2 when a truth
// file is malformed or its document missing; 1 when the setup, a conversion
// or a parse failed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "TruthComparison.h"
#include "com/ComError.h"
#include "convert/KVConvert.h"
#include "flow/testing/FlowTestEnvironment.h"
#include "parsing/KVParsing.h"
#include "testing/LibraryRegistration.h"
#include "testing/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Open ends ("present") hold this month, so that results do not change with the day of the run.
constexpr ReferenceMonth kReference{2025, 6};
constexpr const char* kTruthExtension = ".truth";

struct Document {
  fs::path path;
  std::string name;  // relative to the corpus folder
  ResumeTruth truth;
};

class ScoringError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void Check(HRESULT result, const std::string& what) {
  if (FAILED(result)) throw ScoringError(what + ": " + ComError(result).ErrorMessage());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every document with a truth file under the folder, sorted by name; the
// errors of the truth files that cannot be read go to `errors`.
std::vector<Document> ReadCorpus(const fs::path& folder, const std::string& only, std::vector<std::string>& errors) {
  std::vector<Document> documents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != kTruthExtension) continue;
    Document document;
    document.path = fs::path(entry.path()).replace_extension();
    document.name = fs::relative(document.path, folder).string();
    if (!only.empty() && document.name.find(only) == std::string::npos) continue;
    try {
      document.truth = ResumeTruth::Read(entry.path().string());
      if (!fs::is_regular_file(document.path))
        throw TruthError(entry.path().string() + ": no document " + document.name);
      documents.push_back(std::move(document));
    } catch (const TruthError& error) {
      errors.push_back(error.what());
    }
  }
  std::sort(documents.begin(), documents.end(), [](const Document& a, const Document& b) { return a.name < b.name; });
  return documents;
}

// The parser and the converter as KVServer uses them, over a test database.
class ScoringWorld {
 public:
  ScoringWorld() {
    RegisterLibrary(KVPARSING_PATH);
    RegisterLibrary(KVCONVERT_PATH);
    Check(CreateInstance(CLSID_ParsingsObj, &parser_), "creating the parser");
    Check(parser_->loadTables(), "loading the parser's tables");
    Check(parser_->setCurrentDate(static_cast<SHORT>(kReference.month - 1), static_cast<SHORT>(kReference.year)),
          "setting the reference date");
    converter_ = Converter(0);
  }

  // The text of a document as the converter gives it, converted from a copy
  // in a folder of our own (the converter writes its text beside it).
  std::string Text(const Document& document) {
    fs::path copy = fs::path(work_.path()) / (std::to_string(++copies_) + "-" + document.path.filename().string());
    fs::copy_file(document.path, copy);
    Check(ConverterFor(document.path)->Process(Bstr(copy.string())), "converting " + document.name);
    return ReadFile(copy.string() + ".txt");
  }

  // Extraction mode, or Word mode for the formats only it reads.
  IConvert* ConverterFor(const fs::path& document) {
    const std::string extension = document.extension().string();
    if (extension != ".docx" && extension != ".odt") return converter_.Get();
    if (!wordConverter_) wordConverter_ = Converter(1);
    return wordConverter_.Get();
  }

  static ComPtr<IConvert> Converter(LONG wordMode) {
    ComPtr<IConvert> converter;
    Check(CreateInstance(CLSID_ConvertObj, &converter), "creating the converter");
    Check(converter->put_MSWordMode(wordMode), wordMode ? "choosing Word mode" : "choosing extraction mode");
    Check(converter->Init(), "starting the converter");
    return converter;
  }

  ParsedDocument Parse(const std::string& text, const std::string& name) {
    Check(parser_->loadResume(Bstr(text)), "parsing " + name);
    ParsedDocument parsed{ParsedResume::ReadFrom(*parser_.Get()), {}};
    Check(parser_->getVariable(parsing_variable::kZip, &parsed.zip), "reading the ZIP code of " + name);
    return parsed;
  }

 private:
  FlowTestEnvironment database_;
  TemporaryFolder work_{"kvscore"};
  int copies_ = 0;
  ComPtr<IParsings> parser_;
  ComPtr<IConvert> converter_;
  ComPtr<IConvert> wordConverter_;  // made at the first document only Word mode reads
};

struct Tally {
  int right = 0;
  int total = 0;
  void Count(bool isRight) {
    ++total;
    right += isRight ? 1 : 0;
  }
};

std::string Of(const Tally& tally) { return std::to_string(tally.right) + " of " + std::to_string(tally.total); }

class Report {
 public:
  void Add(const Document& document, const std::vector<FieldResult>& fields, std::vector<std::string> unlisted) {
    Tally& byDocument = documents_[document.name];
    for (const FieldResult& field : fields) {
      all_.Count(field.right);
      kinds_[field.kind].Count(field.right);
      byDocument.Count(field.right);
      if (!field.right)
        wrong_.push_back(document.name + ": " + field.label + ": expected " + field.expected + ", got " + field.got);
    }
    if (!unlisted.empty()) unlisted_.emplace_back(document.name, std::move(unlisted));
  }

  void Print(std::ostream& out) const {
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.1f", all_.total ? 100.0 * all_.right / all_.total : 0.0);
    out << "Fields right: " << Of(all_) << " (" << percent << "%), " << documents_.size() << " documents\n\n";
    out << "By field:\n";
    for (const std::string& kind : FieldKinds())
      if (auto found = kinds_.find(kind); found != kinds_.end()) Line(out, kind, found->second, 12);
    out << "\nBy document:\n";
    for (const auto& [name, tally] : documents_) Line(out, name, tally, 40);
    out << "\nWrong fields (" << wrong_.size() << "):\n";
    for (const std::string& line : wrong_) out << "  " << line << "\n";
    std::size_t count = 0;
    for (const auto& [name, skills] : unlisted_) count += skills.size();
    out << "\nSkills found that the resume does not list (" << count << ", not scored):\n";
    for (const auto& [name, skills] : unlisted_) {
      out << "  " << name << ":";
      for (std::size_t i = 0; i < skills.size(); ++i) out << (i ? ", " : " ") << skills[i];
      out << "\n";
    }
  }

 private:
  static void Line(std::ostream& out, const std::string& label, const Tally& tally, int width) {
    out << "  " << label << std::string(label.size() < static_cast<std::size_t>(width) ? width - label.size() : 1, ' ')
        << Of(tally) << "\n";
  }

  Tally all_;
  std::map<std::string, Tally> kinds_;
  std::map<std::string, Tally> documents_;
  std::vector<std::string> wrong_;
  std::vector<std::pair<std::string, std::vector<std::string>>> unlisted_;
};

int Usage() {
  std::cerr << "usage: parsing_score [--only TEXT] [--text] CORPUS_FOLDER\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string only;
  bool textOnly = false;
  fs::path folder;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--only" && i + 1 < argc)
      only = argv[++i];
    else if (argument == "--text")
      textOnly = true;
    else if (folder.empty() && argument.rfind("--", 0) != 0)
      folder = argument;
    else
      return Usage();
  }
  if (folder.empty() || !fs::is_directory(folder)) return Usage();

  std::vector<std::string> errors;
  std::vector<Document> documents = ReadCorpus(folder, only, errors);
  if (!errors.empty()) {
    for (const std::string& error : errors) std::cerr << error << "\n";
    return 2;
  }
  try {
    ScoringWorld world;
    Report report;
    for (const Document& document : documents) {
      if (textOnly) {
        std::cout << "==== " << document.name << "\n" << world.Text(document) << "\n";
        continue;
      }
      ParsedDocument parsed = world.Parse(world.Text(document), document.name);
      report.Add(document, CompareWithTruth(document.truth, parsed, kReference),
                 UnlistedSkills(document.truth, parsed));
    }
    if (textOnly) return 0;
    std::printf("Resumes under %s, parsed with the seed tables, open ends at %04d-%02d\n", folder.string().c_str(),
                kReference.year, kReference.month);
    report.Print(std::cout);
  } catch (const std::exception& error) {
    std::cerr << "parsing_score: " << error.what() << "\n";
    return 1;
  }
  return ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? 1 : 0;
}
