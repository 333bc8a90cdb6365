#include "EngineFixture.h"

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "testing/LibraryRegistration.h"

void EngineFixture::SetUp() {
  RegisterLibrary(NLENGINEDB_PATH);
  UseTestDatabase();
}

void EngineFixture::UseTestDatabase() {
  CRegistrySettings store(settings::kKeyDatabase);
  store.SetString((database_.host() + "," + database_.port()).c_str(), settings::kSqlServer);
  store.SetString(database_.name().c_str(), settings::kDatabase);
  store.SetDword(1, settings::kAuthentication);
}

void EngineFixture::Sql(const std::string& statement) {
  PGresult* result = PQexec(database_.Connection(), statement.c_str());
  ExecStatusType status = PQresultStatus(result);
  std::string message = PQresultErrorMessage(result);
  PQclear(result);
  ASSERT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << message;
}

ComPtr<IBase> EngineFixture::NewBase() {
  ComPtr<IBase> base;
  EXPECT_EQ(CreateInstance(CLSID_BaseObj, &base), S_OK);
  return base;
}

ComPtr<IDbases> EngineFixture::NewList() {
  ComPtr<IDbases> list;
  EXPECT_EQ(CreateInstance(CLSID_DbasesObj, &list), S_OK);
  return list;
}

ComPtr<IDbase> EntryAt(IDbases& list, LONG position) {
  Variant item;
  EXPECT_EQ(list.Item(Variant(position), &item), S_OK);
  return QueryTo<IDbase>(item.pdispVal());
}

std::string RaisedText(const std::function<HRESULT()>& call) {
  try {
    HRESULT hr = call();
    return FAILED(hr) ? "failed without raising: " + ComError(hr).ErrorMessage() : "";
  } catch (const TextError& error) {
    return error.what();
  }
}
