// A logon the database ends while the client runs: the refused call has the
// logon renewed and runs once more where that is sound (outside a
// transaction, on its own session; as the first call of a transaction,
// which begins again), and fails as before where it is not.

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "com/ComObject.h"

namespace {

constexpr const char* kRefused = "Source = PostgreSQL. Description = You are not logged on.";

// The user's answer to the renewal: log on again, or not.
class ScriptedRenewal : public ComObjectRoot, public ILogonRenewal {
 public:
  using Interfaces = InterfaceList<ILogonRenewal>;

  HRESULT RenewLogon() override {
    ++asked;
    return answer && answer() ? S_OK : S_FALSE;
  }

  std::function<bool()> answer;
  int asked = 0;
};

class LogonRenewalTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Sql("INSERT INTO app_user (login, password_hash, access_level, active) VALUES ('ann', kv_password_hash('pw'), 2, "
        "true)");
    Sql("CREATE TABLE saved (n int)");
    Sql("CREATE FUNCTION msp_ISaved(n int) RETURNS void LANGUAGE plpgsql SECURITY DEFINER AS "
        "$$ BEGIN PERFORM kv_check_caller(2, false); INSERT INTO saved VALUES (n); END $$");
    Sql("CREATE FUNCTION msp_ITemp(skill text) RETURNS void LANGUAGE plpgsql SECURITY DEFINER AS "
        "$$ BEGIN PERFORM kv_check_caller(2, false); PERFORM kv_open_skill_table(); "
        "INSERT INTO CandidateTemp (Skill, Years, LastYear) VALUES (skill, 3, 2010); END $$");
    Sql("CREATE FUNCTION msp_STempCount(OUT total int) LANGUAGE plpgsql SECURITY DEFINER AS "
        "$$ BEGIN PERFORM kv_check_caller(2, false); PERFORM kv_open_skill_table(); "
        "SELECT count(*)::int INTO total FROM CandidateTemp; END $$");
    renewal_ = MakeComObject<ScriptedRenewal>();
    renewal_->answer = [this] { return LogOn(); };
    ASSERT_TRUE(LogOn());
    ASSERT_EQ(Session()->put_LogonRenewal(renewal_.Get()), S_OK);
  }

  void TearDown() override {
    Session()->put_LogonRenewal(nullptr);
    Session()->put_LogonToken(Bstr(""));
  }

  ComPtr<IBaseSession> Session() { return QueryTo<IBaseSession>(NewBase().Get()); }

  // Logs ann on through the engine, as the users collection does: the token
  // is handed over on another connection than the logon's, which presents
  // it already.
  bool LogOn() {
    std::string token;
    {
      auto base = NewBase();
      auto in = NewList();
      in->AddBSTRValue(Bstr("ann"), Bstr("p_login"), 1);
      in->AddBSTRValue(Bstr("pw"), Bstr("p_password"), 1);
      ComPtr<ado::IRecordset> rows;
      if (FAILED(base->ExecStoredProcRecordsetNull(Bstr("msp_SUserLogon"), in.Get(), nullptr, rows.GetAddressOf())))
        return false;
      Variant value;
      if (FAILED(rows->GetFieldValue(Bstr("SessionToken"), &value)) || value.IsNull()) return false;
      token = value.bstrVal().str();
    }
    return SUCCEEDED(Session()->put_LogonToken(Bstr(token)));
  }

  // The logon ends as a night without use ends it.
  void EndLogonsAsIdle() { Sql("UPDATE logon_session SET last_used = clock_timestamp() - interval '13 hours'"); }

  // The text the call raised; "" when it succeeded.
  std::string Insert(IBase& base, LONG n) {
    auto in = NewList();
    in->AddLongValue(n, Bstr("n"), 1);
    return RaisedText([&] { return base.ExecStoredProcRecordsetNull(Bstr("msp_ISaved"), in.Get(), nullptr, nullptr); });
  }

  LONG TempCount(IBase& base) {
    auto in = NewList();
    auto out = NewList();
    in->AddLongValue(0, Bstr("total"), 2);
    EXPECT_EQ(base.ExecStoredProcRecordsetNull(Bstr("msp_STempCount"), in.Get(), out.Get(), nullptr), S_OK);
    Variant total;
    EntryAt(*out.Get(), 0)->get_Value(&total);
    return total.lVal();
  }

  std::string Saved() { return world_.Scalar("SELECT coalesce(string_agg(n::text, ',' ORDER BY n), '') FROM saved"); }
  std::string LiveLogons() {
    return world_.Scalar("SELECT count(*) FROM logon_session WHERE last_used > clock_timestamp() - interval '1 hour'");
  }

  ComPtr<ComObject<ScriptedRenewal>> renewal_;
};

TEST_F(LogonRenewalTest, ACallRefusedOutsideATransactionRunsAgainOnItsSessionWithItsWorkingTable) {
  auto base = NewBase();
  auto in = NewList();
  in->AddBSTRValue(Bstr("C++"), Bstr("skill"), 1);
  ASSERT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_ITemp"), in.Get(), nullptr, nullptr), S_OK);
  EndLogonsAsIdle();
  EXPECT_EQ(TempCount(*base.Get()), 1);  // the skill put in before the renewal is still there
  EXPECT_EQ(renewal_->asked, 1);
  EXPECT_EQ(LiveLogons(), "1");
  // The new logon serves this connection and the next ones without asking again.
  EXPECT_EQ(Insert(*base.Get(), 1), "");
  EXPECT_EQ(Insert(*NewBase().Get(), 2), "");
  EXPECT_EQ(renewal_->asked, 1);
  EXPECT_EQ(Saved(), "1,2");
}

TEST_F(LogonRenewalTest, ATransactionRefusedAtItsFirstCallBeginsAgainAndKeepsAllItsWork) {
  auto base = NewBase();
  auto transaction = base.As<IBaseTransaction>();
  ASSERT_EQ(transaction->BeginTrans(), S_OK);
  EndLogonsAsIdle();
  EXPECT_EQ(Insert(*base.Get(), 1), "");
  EXPECT_EQ(Insert(*base.Get(), 2), "");
  EXPECT_EQ(Saved(), "");  // still one transaction: nothing seen before the commit
  ASSERT_EQ(transaction->CommitTrans(), S_OK);
  EXPECT_EQ(Saved(), "1,2");
  EXPECT_EQ(renewal_->asked, 1);
}

TEST_F(LogonRenewalTest, ATransactionRefusedAfterItsFirstCallFailsWithoutAskingAndKeepsNothing) {
  auto base = NewBase();
  auto transaction = base.As<IBaseTransaction>();
  ASSERT_EQ(transaction->BeginTrans(), S_OK);
  ASSERT_EQ(Insert(*base.Get(), 1), "");
  EndLogonsAsIdle();
  EXPECT_EQ(Insert(*base.Get(), 2), kRefused);
  EXPECT_EQ(renewal_->asked, 0);
  transaction->RollbackTrans();
  EXPECT_EQ(Saved(), "");
  // The next call, outside the transaction, regains the logon.
  EXPECT_EQ(Insert(*base.Get(), 3), "");
  EXPECT_EQ(renewal_->asked, 1);
  EXPECT_EQ(Saved(), "3");
}

TEST_F(LogonRenewalTest, ARenewalDeclinedLeavesTheCallRefused) {
  renewal_->answer = [] { return false; };
  auto base = NewBase();
  EndLogonsAsIdle();
  EXPECT_EQ(Insert(*base.Get(), 1), kRefused);
  EXPECT_EQ(renewal_->asked, 1);
  // Asked again by the next refused call, which runs once it is renewed.
  renewal_->answer = [this] { return LogOn(); };
  EXPECT_EQ(Insert(*base.Get(), 2), "");
  EXPECT_EQ(renewal_->asked, 2);
  EXPECT_EQ(Saved(), "2");
}

TEST_F(LogonRenewalTest, AConnectionOfTheEndedLogonTakesTheOneRenewedMeanwhileWithoutAsking) {
  auto first = NewBase();
  auto second = NewBase();
  ASSERT_EQ(Insert(*first.Get(), 1), "");
  ASSERT_EQ(Insert(*second.Get(), 2), "");
  EndLogonsAsIdle();
  EXPECT_EQ(Insert(*first.Get(), 3), "");
  EXPECT_EQ(Insert(*second.Get(), 4), "");
  EXPECT_EQ(renewal_->asked, 1);
  EXPECT_EQ(Saved(), "1,2,3,4");
}

TEST_F(LogonRenewalTest, WithoutARenewalTheRefusedCallFails) {
  ASSERT_EQ(Session()->put_LogonRenewal(nullptr), S_OK);
  auto base = NewBase();
  EndLogonsAsIdle();
  EXPECT_EQ(Insert(*base.Get(), 1), kRefused);
  EXPECT_EQ(renewal_->asked, 0);
  EXPECT_EQ(Saved(), "");
}

}  // namespace
