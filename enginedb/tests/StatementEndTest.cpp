// Statements that would never finish, against a real server: the statement
// time-out of the settings ends them, a cancel from another thread ends them
// sooner, and either way nothing they changed is kept and the raised failure
// says which of the two it was.

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "com/CallCancel.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kTimedOut =
    "Source = PostgreSQL. Description = The database did not finish the statement within its time-out (1 s): it was "
    "stopped and nothing it changed was kept.";
constexpr const char* kCancelled =
    "Source = PostgreSQL. Description = The statement was cancelled: nothing it changed was kept.";

// What a call raised: its text and kind; empty when it raised nothing.
struct Raised {
  std::string text;
  DbError kind = DbError::kOther;
};

class StatementEndTest : public EngineFixture {
 protected:
  void SetUp() override {
    Sql("CREATE TABLE marks (n int)");
    Sql("CREATE FUNCTION msp_IMark() RETURNS void LANGUAGE sql SECURITY DEFINER AS 'INSERT INTO marks VALUES (1)'");
    // Marks the table, then waits far longer than any test may take.
    Sql("CREATE FUNCTION msp_IMarkAndStall() RETURNS void LANGUAGE plpgsql SECURITY DEFINER AS "
        "$$ BEGIN INSERT INTO marks VALUES (1); PERFORM pg_sleep(3000); END $$");
  }

  void TearDown() override {
    // A statement left running by a failed check is ended, so the test ends.
    world_.Scalar(
        "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE query LIKE '%msp_IMark%' "
        "AND pid <> pg_backend_pid()");
  }

  static void SetStatementTimeout(DWORD seconds) {
    CRegistrySettings(settings::kKeyDatabase).SetCommandTimeout(seconds);
  }

  int Marks() { return std::stoi(world_.Scalar("SELECT count(*) FROM marks")); }

  // Whether a statement of the engine sleeps in msp_IMarkAndStall now.
  bool Stalling() {
    return world_.Scalar(
               "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND query LIKE "
               "'%msp_IMarkAndStall%'") == "1";
  }

  // Runs a procedure on a thread of its own, inside a scope of `cancel`,
  // with a fresh engine object. Waits at most a minute for it.
  static std::future<Raised> Start(const char* procedure, std::shared_ptr<CallCancel> cancel) {
    return std::async(std::launch::async, [procedure, cancel] {
      CoInitialize();
      Raised raised;
      {
        CallCancel::Scope scope(cancel);
        ComPtr<IBase> base;
        CreateInstance(CLSID_BaseObj, &base);
        try {
          base->ExecStoredProcRecordsetNull(Bstr(procedure), nullptr, nullptr, nullptr);
        } catch (const TextError& error) {
          raised = {error.what(), static_cast<DbError>(error.Kind())};
        }
      }
      CoUninitialize();
      return raised;
    });
  }

  // The call's outcome, or a failure when it has not returned within a minute.
  static Raised Outcome(std::future<Raised>& call) {
    if (call.wait_for(60s) != std::future_status::ready) {
      ADD_FAILURE() << "the statement did not end";
      return {};
    }
    return call.get();
  }

  bool WaitUntilStalling() {
    for (int i = 0; i < 600 && !Stalling(); ++i) std::this_thread::sleep_for(50ms);
    return Stalling();
  }
};

TEST_F(StatementEndTest, AStalledStatementEndsAtTheTimeOutAndKeepsNothing) {
  SetStatementTimeout(1);
  auto call = Start("msp_IMarkAndStall", nullptr);
  Raised raised = Outcome(call);
  EXPECT_EQ(raised.text, kTimedOut);
  EXPECT_EQ(raised.kind, DbError::kTimedOut);
  EXPECT_EQ(Marks(), 0);
}

TEST_F(StatementEndTest, ACancelFromAnotherThreadEndsTheRunningStatementAndKeepsNothing) {
  SetStatementTimeout(CRegistrySettings::kMaxCommandTimeout);  // only the cancel can end it
  auto cancel = std::make_shared<CallCancel>();
  auto call = Start("msp_IMarkAndStall", cancel);
  ASSERT_TRUE(WaitUntilStalling());
  cancel->Cancel();
  Raised raised = Outcome(call);
  EXPECT_EQ(raised.text, kCancelled);
  EXPECT_EQ(raised.kind, DbError::kCancelled);
  EXPECT_EQ(Marks(), 0);
}

// Work cancelled between two statements runs no further one.
TEST_F(StatementEndTest, AThreadWhoseCallsAreCancelledStartsNoStatement) {
  auto cancel = std::make_shared<CallCancel>();
  auto call = Start("msp_IMark", nullptr);
  EXPECT_EQ(Outcome(call).text, "");
  ASSERT_EQ(Marks(), 1);
  cancel->Cancel();
  call = Start("msp_IMark", cancel);
  Raised raised = Outcome(call);
  EXPECT_EQ(raised.text, kCancelled);
  EXPECT_EQ(raised.kind, DbError::kCancelled);
  EXPECT_EQ(Marks(), 1);
}

// Inside a transaction the time-out ends the statement; the rollback that
// follows takes back what the earlier statements of the transaction did.
TEST_F(StatementEndTest, ATimedOutStatementInATransactionIsRolledBackWithIt) {
  SetStatementTimeout(1);
  auto base = NewBase();
  auto transaction = base.As<IBaseTransaction>();
  ASSERT_EQ(transaction->BeginTrans(), S_OK);
  ASSERT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_IMark"), nullptr, nullptr, nullptr), S_OK);
  std::string text = RaisedText(
      [&] { return base->ExecStoredProcRecordsetNull(Bstr("msp_IMarkAndStall"), nullptr, nullptr, nullptr); });
  EXPECT_EQ(text, kTimedOut);
  EXPECT_EQ(transaction->RollbackTrans(), S_OK);
  EXPECT_EQ(Marks(), 0);
  // The session serves the next call as before.
  EXPECT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_IMark"), nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(Marks(), 1);
}

// The setting reaches every statement; without it a statement still has one.
TEST_F(StatementEndTest, EachSessionRunsWithTheTimeOutOfTheSettings) {
  Sql("CREATE FUNCTION msp_SStatementTimeout(OUT t text) LANGUAGE sql AS "
      "'SELECT current_setting(''statement_timeout'')'");
  struct Case {
    DWORD stored;  // 0: none stored
    const char* expected;
  };
  const Case cases[] = {{0, "30s"}, {5, "5s"}, {3600, "1h"}, {3601, "30s"}};
  for (const Case& c : cases) {
    if (c.stored) SetStatementTimeout(c.stored);
    auto base = NewBase();
    auto in = NewList();
    auto out = NewList();
    in->AddBSTRValue(Bstr(""), Bstr("t"), 2);
    ASSERT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_SStatementTimeout"), in.Get(), out.Get(), nullptr), S_OK);
    Variant value;
    EntryAt(*out.Get(), 0)->get_Value(&value);
    EXPECT_TRUE(value == Variant(c.expected)) << c.stored;
  }
}

}  // namespace
