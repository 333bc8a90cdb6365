/*
 * Moves users between the database and their objects through one column table, which gives a field
 * its result column, its parameter or both. Loads read the whole table or a selection from it, and
 * a save sends its parameters in the table's order. GetCurrent also takes a token from the logon
 * row and passes it to the session. GetAdmins works only on the users already held, so some load
 * has to come before it, and SetActingUser has to come before a delete that should carry the
 * acting user's id.
 */
#include "flow/projects/Users.h"

#include "flow/CandidateInterfaces.h"
#include "flow/projects/MailPassword.h"
#include "flow/projects/User.h"

namespace {

using Columns = RecordColumns<IUser>;
using U = IUser;

// Reduces an integer column to 0 or 1, so that 2 and -1 both load as 1. Active is saved as a flag
// as well, so no other value makes the round trip.
LONG ReadNonZero(IType& type, const char* column, ado::IRecordset* row) {
  return Columns::ReadInt<LONG>(type, column, row) != 0 ? 1 : 0;
}
// Whether the login password is set, for the database to store it only then.
void SendIsSet(CFillBase& fill, IDbases* list, const char* name, const Bstr& password) {
  // Tests for null, not for length, because null is what marks a password as not set.
  Columns::SendFlag(fill, list, name, !password.IsNull());
}

// The user's result columns and the parameters of msp_IUUsers after its id,
// in the procedure's order.
const Columns kUserColumns{
    Columns::Field<LONG>("id", nullptr, nullptr, &U::put_Id, Columns::ReadInt<LONG>, Columns::SendLong),
    Columns::Text("FirstName", "FirstName", &U::get_NameA, &U::put_Name),
    Columns::Text("LastName", "LastName", &U::get_LastNameA, &U::put_LastName),
    Columns::Text("MiddleName", "MiddleName", &U::get_MiddleNameA, &U::put_MiddleName),
    Columns::Text("Login", "Login", &U::get_LoginA, &U::put_Login),
    Columns::Text(nullptr, "Password", &U::get_PwdA, nullptr),
    Columns::Text("EmailAddress", "Email", &U::get_EmailAddressA, &U::put_EmailAddress),
    Columns::Text("PopLogin", "PopLogin", &U::get_POPLoginA, &U::put_POPLogin),
    Columns::Field<Bstr>("PopPassword", "PopPassword", &U::get_POPPwdA, &U::put_POPPwd, ReadPassword, SendPassword),
    Columns::Text("PopServer", "PopServer", &U::get_POPServerA, &U::put_POPServer),
    Columns::Text("SMTPLogin", "SMTPLogin", &U::get_SMTPLoginA, &U::put_SMTPLogin),
    Columns::Field<Bstr>("SMTPPassword", "SMTPPassword", &U::get_SMTPPwdA, &U::put_SMTPPwd, ReadPassword, SendPassword),
    Columns::Text("SMTPServer", "SMTPServer", &U::get_SMTPServerA, &U::put_SMTPServer),
    Columns::Field<LONG>("Active", "active", &U::get_Active, &U::put_Active, ReadNonZero, Columns::SendFlag),
    Columns::SmallInt("Level", "AccessLevel", &U::get_AccessLevel, &U::put_AccessLevel),
    // A port travels as its 16 bits: one above 32767 reads as a negative short.
    Columns::SmallInt("PopPort", "PopPort", &U::get_POPPort, &U::put_POPPort),
    Columns::SmallInt("SmtpPort", "SmtpPort", &U::get_SMTPPort, &U::put_SMTPPort),
    Columns::SmallInt("AuthType", "AuthType", &U::get_AuthType, &U::put_AuthType),
    Columns::Text("Phone", "Phone", &U::get_PhoneA, &U::put_Phone),
    Columns::Text("Cell", "Cell", &U::get_CellA, &U::put_Cell),
    Columns::Field<LONG>("SSL", "SSL", &U::get_Ssl, &U::put_Ssl, Columns::ReadBool, Columns::SendFlag),
    Columns::Field<Bstr>(nullptr, "SetPassword", &U::get_PwdA, nullptr, Columns::ReadText, SendIsSet),
    Columns::Integer("RowVersion", nullptr, nullptr, &U::put_RowVersion)};

// The logon's row: the full record without a version (the accounts are
// edited from copies read afresh).
const Columns kLogonColumns = kUserColumns.Without({"RowVersion"});

// The columns every user list has; the full lists add the mail accounts.
const Columns kUserListColumns = kUserColumns.Only(
    {"id", "Active", "FirstName", "LastName", "MiddleName", "Login", "Level", "AuthType", "Phone", "Cell"});

// Reads the short column set only: the mail fields stay empty, and the ports, Ssl and RowVersion
// stay 0, as a new CUser has them.
ComPtr<ComObject<CUser>> UserFrom(const RowValues& row) {
  auto user = NewObject<CUser>();
  row.Into(kUserListColumns, *user.Get());
  return user;
}

// Unlike UserFrom, brings RowVersion along, so the copy knows the version it was read at.
ComPtr<ComObject<CUser>> FullUserFrom(const RowValues& row) {
  auto user = NewObject<CUser>();
  row.Into(kUserColumns, *user.Get());
  return user;
}

}  // namespace

HRESULT CUsers::Init() { return LoadAll("CUsers::Init()", "msp_SUsers", FullUserFrom); }

// The logon check also hands out the logon's token: from then on every
// connection of the process presents it, and acts for the user. A refused
// logon answers with a row of NULLs, which names nobody.
HRESULT CUsers::GetCurrent(const Bstr& bstrLogin, const Bstr& bstrPwd) {
  const FlowMethodName method = FlowMethodName::Module("Users::GetCurrent()");
  Bstr token;
  HRESULT hr = Load(
      method, "msp_SUserLogon", [&](ParameterList& in) { in.Text("Login", bstrLogin).Text("Password", bstrPwd); },
      [&](const RowValues& row) {
        // Kept in a local while the row is at hand, because the user object has no field for it.
        token = row.Text("SessionToken");
        auto user = NewObject<CUser>();
        row.Into(kLogonColumns, *user.Get());
        return user;
      });
  if (FAILED(hr)) return hr;
  // By now Load has turned the row of NULLs into a user, so the list is emptied again. The call
  // still succeeds: a refused logon shows as an empty list, not as an error code. A result without
  // rows ends the same way.
  if (token.str().empty()) {
    Clear();
    return hr;
  }
  // The load is over, so this step needs a run of its own to turn exceptions into an HRESULT. If
  // it fails, the call fails although the list already holds the user.
  return RunFlowMethod(kProgId, method, [&] {
    auto session = QueryTo<IBaseSession>(CreateBase(kSourceFile, __LINE__).Get());
    if (!session) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IBaseSession"));
    ThrowIfFailed(session->put_LogonToken(token));
  });
}

// The bits of uiUsers go out unchanged in a signed parameter: 3 stays 3, while 0xFFFFFFFF is sent
// as -1.
HRESULT CUsers::SelectSomeUsers(ULONG uiUsers) {
  return Load(
      "Users::SelectSomeUsers()", "msp_SUsers_some",
      [&](ParameterList& in) { in.Long("uiUsers", static_cast<LONG>(uiUsers)); }, UserFrom);
}

HRESULT CUsers::SelectCurrent(LONG lId) {
  return Load(
      "Users::SelectCurrent()", "msp_SUser", [&](ParameterList& in) { in.Long("id", lId); }, FullUserFrom);
}

// Gives two separate answers: the HRESULT tells whether the call ran, and pChanged whether the
// procedure answered 1. A refused change is therefore a success with 0 in pChanged. The users held
// in the list are not touched.
HRESULT CUsers::ChangePassword(LONG lId, const Bstr& bstrCurrent, const Bstr& bstrNew, LONG* pChanged) {
  if (!pChanged) return E_POINTER;
  *pChanged = 0;
  return RunFlowMethod(kProgId, "CUsers::ChangePassword()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    // OutLong declares the output among the parameters; its value comes back through the output
    // list.
    ParameterList(fill_, in.Get()).Long("id", lId).Text("Current", bstrCurrent).Text("New", bstrNew).OutLong("changed");
    auto out = db.NewOutput();
    db.Run("msp_ChangePassword", in.Get(), out.Get());
    *pChanged = fill_.GetOutLong(out.Get()) == 1 ? 1 : 0;
  });
}

// Counts the held users of access level 0, leaving out those marked deleted. With one active, one
// inactive and one deleted administrator, shAdmins gets 2 and shActive 1.
HRESULT CUsers::GetAdmins(unsigned int* shActive, unsigned int* shAdmins) {
  if (!shActive || !shAdmins) return E_POINTER;
  return RunFlowMethod(kProgId, "CUsers::GetAdmins()", [&] {
    // Counted in locals, so the caller's variables stay as they were if reading a user throws
    // partway.
    unsigned int admins = 0, active = 0;
    for (LONG i = 0; i < Size(); ++i) {
      auto user = RecordAt<IUser>(i);
      if (!user || PropertyOf(*user.Get(), &IRecordShape::get_Del) ||
          PropertyOf(*user.Get(), &IUser::get_AccessLevel) != 0)
        continue;
      ++admins;
      if (PropertyOf(*user.Get(), &IUser::get_Active)) ++active;
    }
    *shActive = active;
    *shAdmins = admins;
  });
}

// Loads the short form of each user and runs that user's status report while its row is being
// read. One failed report raises an error and so ends the whole load.
HRESULT CUsers::InitReportRecruiter(DATE dFrom, DATE dTo, LONG bAny) {
  return LoadAll("CUsers::InitReportRecruiter()", "msp_SUsers", [&](const RowValues& row) {
    auto user = UserFrom(row);
    ComPtr<IDispatch> child;
    // The getter creates the list inside the user and hands out a reference to it, so the report's
    // results stay with the user after child is gone.
    if (FAILED(user->get_CandidateStatuss(child.GetAddressOf())))
      throw TextError(MessageText(Msg::CantCreateObject, "CandidateStatussObj"));
    auto statuses = QueryTo<ICandidateStatuss>(child.Get());
    if (!statuses || FAILED(statuses->ReportStatus(PropertyOf(*user.Get(), &IRecordShape::get_Id), dFrom, dTo, bAny)))
      RaiseChildFailure(statuses.Get(), ICandidateStatuss::iid, "m_pICandidateStatuss->ReportStatus()");
    return user;
  });
}

void CUsers::DeleteRecord(DbMethod& db, IUser& user) {
  const LONG id = RecordFlags::Of(user).id;
  if (id <= 0) return;
  auto in = db.NewInput();
  // actingUser_ is 0 until SetActingUser is called, and is sent as it stands.
  ParameterList(fill_, in.Get()).Long("id", id).Long("lActingId", actingUser_);
  db.Run("msp_DUsers", in.Get());
}

void CUsers::SaveRecord(DbMethod& db, IUser& user) {
  // Deletion is handled before the shared save because it also sends the acting user's id.
  if (RecordFlags::Of(user).del) {
    DeleteRecord(db, user);
    return;
  }
  SaveVersionedById(db, user, "msp_IUUsers", "msp_DUsers", [&](ParameterList& in) {
    // Checked while the parameters are being built, so a wrong level throws before the procedure
    // runs: 2 passes, 3 does not.
    SHORT level = PropertyOf(user, &IUser::get_AccessLevel);
    if (level < 0 || level > 2)
      throw TextError(MessageText(Msg::ParameterOutOfRange, "AccessLevel", "CUsers::UpdateItem()"));
    in.Fields(kUserColumns, user);
  });
}
