/*
 * Checks the parser that LeaseSharedParser hands out by loading a resume and reading back the
 * skills found in it. The fixture empties master_skill and puts Java in before a test runs, so
 * another name can show up only once its row was inserted and the parser loaded the table again.
 * One test moves the table's date in last_modify to steer that reload; the other has several
 * threads lease the parser at the same time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "com/Com.h"
#include "flow/testing/FlowTestEnvironment.h"
#include "manager/controls/ParserLease.h"
#include "parsing/KVParsing.h"
#include "testing/LibraryRegistration.h"

namespace {

constexpr const char* kResume = "EXPERIENCE\n2001 - 2004 Developer in Java, Rust and Kotlin at Microsoft";

// The resume names Java, Rust and Kotlin alike, so the result tells which rows the parser had
// loaded. Sorting keeps the comparison free of the order in which the parser lists them.
std::vector<std::string> SkillsOf(const CParserLease& parser) {
  EXPECT_EQ(parser->loadResume(Bstr(kResume)), S_OK);
  SHORT count = 0;
  parser->getSkillsCount(&count);
  std::vector<std::string> names;
  for (SHORT i = 0; i < count; ++i) {
    Bstr name;
    parser->getSkillName(i, &name);
    names.push_back(name.str());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The client's shared parser against a test database whose skills table
// starts with Java alone.
class SharedParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLibrary(KVPARSING_PATH);
    env_.Sql("SET client_min_messages TO warning; TRUNCATE master_skill CASCADE");
    env_.Sql("INSERT INTO master_skill (id, name) VALUES (1, 'Java')");
  }
  // Runs while env_ still stands, since a fixture's members are destroyed after TearDown.
  void TearDown() override { ReleaseSharedParser(); }

  FlowTestEnvironment env_;
};

TEST_F(SharedParserTest, ReloadsATableOnlyWhenItsDateMovedOnByMoreThanTheMargin) {
  EXPECT_EQ(SkillsOf(LeaseSharedParser()), std::vector<std::string>{"Java"});

  // A change whose date lies a minute after the one loaded: reloaded.
  env_.Sql("INSERT INTO master_skill (id, name) VALUES (2, 'Rust')");
  env_.Sql("UPDATE last_modify SET modified = modified + interval '1 minute' WHERE table_id = 1");
  EXPECT_EQ(SkillsOf(LeaseSharedParser()), (std::vector<std::string>{"Java", "Rust"}));

  // A change dated within 8.64 seconds of the reloaded table: not reloaded yet.
  env_.Sql("INSERT INTO master_skill (id, name) VALUES (3, 'Kotlin')");
  EXPECT_EQ(SkillsOf(LeaseSharedParser()), (std::vector<std::string>{"Java", "Rust"}));
}

TEST_F(SharedParserTest, WorkersTakeTheParserInTurn) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 3;
  // A thread writes only its own element, so the counts need no lock; four threads of three rounds
  // must give {3, 3, 3, 3}.
  std::vector<int> goodParses(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      CoInitialize();
      for (int round = 0; round < kRounds; ++round) {
        try {
          // The lease is a temporary that ends with this condition, so none is still held at
          // CoUninitialize.
          if (SkillsOf(LeaseSharedParser()) == std::vector<std::string>{"Java"}) ++goodParses[t];
        } catch (const std::exception& error) {
          // An exception that left the thread's function would end the whole test program.
          ADD_FAILURE() << error.what();
        }
      }
      CoUninitialize();
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(goodParses, std::vector<int>(kThreads, kRounds));
}

}  // namespace
