#include "flow/projects/Users.h"

#include <algorithm>

#include "flow/CandidateInterfaces.h"
#include "flow/projects/User.h"

namespace {

// The columns every user list has.
ComPtr<ComObject<CUser>> UserFrom(const RowValues& row) {
  auto user = NewObject<CUser>();
  user->put_Id(row.Int("id"));
  user->put_Active(row.Flag("Active"));
  user->put_Name(row.Text("FirstName"));
  user->put_LastName(row.Text("LastName"));
  user->put_MiddleName(row.Text("MiddleName"));
  user->put_Login(row.Text("Login"));
  user->put_AccessLevel(row.Short("Level"));
  user->put_AuthType(row.Short("AuthType"));
  user->put_Phone(row.Text("Phone"));
  user->put_Cell(row.Text("Cell"));
  return user;
}

// A user with the mail accounts.
ComPtr<ComObject<CUser>> FullUserFrom(const RowValues& row) {
  auto user = UserFrom(row);
  user->put_EmailAddress(row.Text("EmailAddress"));
  user->put_POPLogin(row.Text("PopLogin"));
  user->put_POPServer(row.Text("PopServer"));
  user->put_POPPwd(row.Password("PopPassword"));
  user->put_SMTPLogin(row.Text("SMTPLogin"));
  user->put_SMTPServer(row.Text("SMTPServer"));
  user->put_SMTPPwd(row.Password("SMTPPassword"));
  user->put_POPPort(row.Short("PopPort"));
  user->put_SMTPPort(row.Short("SmtpPort"));
  user->put_Ssl(row.Bool("SSL"));
  return user;
}

SHORT Port(SHORT port) { return std::max<SHORT>(port, 0); }

}  // namespace

HRESULT CUsers::Init() { return LoadAll("CUsers::Init()", "msp_SUsers", FullUserFrom); }

HRESULT CUsers::GetCurrent(const Bstr& bstrLogin, const Bstr& bstrPwd) {
  return Load(
      FlowMethodName::Module("Users::GetCurrent()"), "msp_SUserLogon",
      [&](ParameterList& in) { in.Text("Login", bstrLogin).Text("Password", bstrPwd); }, FullUserFrom);
}

HRESULT CUsers::SelectSomeUsers(ULONG uiUsers) {
  return Load(
      "Users::SelectSomeUsers()", "msp_SUsers_some",
      [&](ParameterList& in) { in.Long("uiUsers", static_cast<LONG>(uiUsers)); }, UserFrom);
}

HRESULT CUsers::SelectCurrent(LONG lId) {
  return Load(
      "Users::SelectCurrent()", "msp_SUser", [&](ParameterList& in) { in.Long("id", lId); }, FullUserFrom);
}

HRESULT CUsers::GetAdmins(unsigned int* shActive, unsigned int* shAdmins) {
  if (!shActive || !shAdmins) return E_POINTER;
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
  return S_OK;
}

HRESULT CUsers::InitReportRecruiter(DATE dFrom, DATE dTo, LONG bAny) {
  return LoadAll("CUsers::InitReportRecruiter()", "msp_SUsers", [&](const RowValues& row) {
    auto user = UserFrom(row);
    ComPtr<IDispatch> child;
    if (FAILED(user->get_CandidateStatuss(child.GetAddressOf())))
      throw TextError(MessageText(Msg::CantCreateObject, "CandidateStatussObj"));
    auto statuses = QueryTo<ICandidateStatuss>(child.Get());
    if (!statuses || FAILED(statuses->ReportStatus(PropertyOf(*user.Get(), &IRecordShape::get_Id), dFrom, dTo, bAny)))
      RaiseChildFailure(statuses.Get(), ICandidateStatuss::iid, "m_pICandidateStatuss->ReportStatus()");
    return user;
  });
}

void CUsers::SaveRecord(DbMethod& db, IUser& user) {
  SaveById(db, user, "msp_IUUsers", "msp_DUsers", [&](ParameterList& in) {
    SHORT level = PropertyOf(user, &IUser::get_AccessLevel);
    if (level < 0 || level > 2)
      throw TextError(MessageText(Msg::ParameterOutOfRange, "AccessLevel", "CUsers::UpdateItem()"));
    Bstr password = PropertyOf(user, &IUser::get_PwdA);
    in.Text("FirstName", PropertyOf(user, &IRecordShape::get_NameA))
        .Text("LastName", PropertyOf(user, &IUser::get_LastNameA))
        .Text("MiddleName", PropertyOf(user, &IUser::get_MiddleNameA))
        .Text("Login", PropertyOf(user, &IUser::get_LoginA))
        .Text("Password", password)
        .Text("Email", PropertyOf(user, &IUser::get_EmailAddressA))
        .Text("PopLogin", PropertyOf(user, &IUser::get_POPLoginA))
        .Password("PopPassword", PropertyOf(user, &IUser::get_POPPwdA))
        .Text("PopServer", PropertyOf(user, &IUser::get_POPServerA))
        .Text("SMTPLogin", PropertyOf(user, &IUser::get_SMTPLoginA))
        .Password("SMTPPassword", PropertyOf(user, &IUser::get_SMTPPwdA))
        .Text("SMTPServer", PropertyOf(user, &IUser::get_SMTPServerA))
        .Flag("active", PropertyOf(user, &IUser::get_Active))
        .Short("AccessLevel", level)
        .Short("PopPort", Port(PropertyOf(user, &IUser::get_POPPort)))
        .Short("SmtpPort", Port(PropertyOf(user, &IUser::get_SMTPPort)))
        .Short("AuthType", PropertyOf(user, &IUser::get_AuthType))
        .Text("Phone", PropertyOf(user, &IUser::get_PhoneA))
        .Text("Cell", PropertyOf(user, &IUser::get_CellA))
        .Flag("SSL", PropertyOf(user, &IUser::get_Ssl))
        .Flag("SetPassword", !password.IsNull());
  });
}
