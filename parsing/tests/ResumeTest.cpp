// Whole resumes of different shapes (fictional people): every variable,
// period and skill of each is compared with its expected listing
// (data/<name>.expected; parsing_dump prints the listing of a file).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ResultDump.h"
#include "TestTables.h"
#include "com/ComError.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<fs::path> Resumes() {
  std::vector<fs::path> resumes;
  for (const auto& entry : fs::directory_iterator(PARSING_TEST_DATA))
    if (entry.path().extension() == ".txt") resumes.push_back(entry.path());
  std::sort(resumes.begin(), resumes.end());
  return resumes;
}

TEST(WholeResumes, EachMatchesItsExpectedListing) {
  auto resumes = Resumes();
  ASSERT_GE(resumes.size(), 15u);
  for (const fs::path& resume : resumes) {
    fs::path expected = fs::path(resume).replace_extension(".expected");
    EXPECT_EQ(DumpResult(testing_tables::Parse(ReadFile(resume))), ReadFile(expected)) << resume.filename();
  }
}

// One parser reused for every resume gives what fresh parsers give: nothing
// of a resume is left over for the next, whether a longer or a shorter one
// came before it (the lines and the jobs' texts take the room of the last
// resume's): the resumes are parsed in their order, then back.
TEST(WholeResumes, ResultsDoNotCarryOver) {
  CTextParsing parser = testing_tables::MakeParser();
  std::vector<fs::path> resumes = Resumes();
  std::vector<fs::path> inTurn = resumes;
  inTurn.insert(inTurn.end(), resumes.rbegin(), resumes.rend());
  for (const fs::path& resume : inTurn) {
    parser.LoadResume(ReadFile(resume));
    EXPECT_EQ(DumpResult(parser.Result()), ReadFile(fs::path(resume).replace_extension(".expected")))
        << resume.filename();
  }
}

// Parsers on several threads at once, each with its own tables, give the
// same results as one parser alone.
TEST(WholeResumes, ParsersOnSeveralThreads) {
  auto resumes = Resumes();
  std::vector<std::string> texts;
  std::vector<std::string> expected;
  for (const fs::path& resume : resumes) {
    texts.push_back(ReadFile(resume));
    expected.push_back(ReadFile(fs::path(resume).replace_extension(".expected")));
  }
  constexpr int kThreads = 4;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      CTextParsing parser = testing_tables::MakeParser();
      for (int round = 0; round < 5; ++round)
        for (std::size_t i = 0; i < texts.size(); ++i) {
          parser.LoadResume(texts[(i + static_cast<std::size_t>(t)) % texts.size()]);
          if (DumpResult(parser.Result()) != expected[(i + static_cast<std::size_t>(t)) % texts.size()])
            ++mismatches[static_cast<std::size_t>(t)];
        }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

TEST(WholeResumes, EmptyAndBlankTextsGiveNothing) {
  for (const char* text : {"", "   \n\n \t \r\n"}) {
    ParseResult result = testing_tables::Parse(text);
    EXPECT_TRUE(result.periods.empty());
    EXPECT_TRUE(result.skills.empty());
    for (const auto& value : result.texts) EXPECT_FALSE(value);
  }
}

TEST(WholeResumes, NullTextIsRefused) {
  CTextParsing parser = testing_tables::MakeParser();
  try {
    parser.LoadResume(nullptr, 0);
    FAIL() << "no error";
  } catch (const TextError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Empty input string in loadResume(). File: TextParsing, line ", 0), 0u)
        << error.what();
  }
}

}  // namespace
