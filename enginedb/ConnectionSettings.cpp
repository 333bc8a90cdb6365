/*
 * Turns the connection settings in the registry into the text a database connection is opened
 * with. The settings come from one store, text values are quoted before they are joined, and the
 * finished length is checked last.
 */
#include "enginedb/ConnectionSettings.h"

#include "ado/ConnectionString.h"
#include "com/ComError.h"
#include "common/MessageTable.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"

namespace {
// The limit is exclusive: a text of 1023 characters passes, one of 1024 is refused.
constexpr std::size_t kConnectionStringSize = 1024;
}  // namespace

std::string BuildConnectionString(LONG* timeout, LONG* commandTimeout) {
  CRegistrySettings store(settings::kKeyDatabase, registry::Root::CurrentUser, SettingsReads::Snapshot);
  if (!store.IsOpen()) throw TextError(CutToMessageSize(store.GetError()));
  std::string database = ado::QuoteConnectionValue(store.GetString(settings::kDatabase));
  std::string server = ado::QuoteConnectionValue(store.GetString(settings::kSqlServer));
  std::string login = ado::QuoteConnectionValue(store.GetString(settings::kLoginSql));
  std::string password = ado::QuoteConnectionValue(store.GetSqlPwd().str());
  DWORD authentication = store.GetDword(settings::kAuthentication);
  *timeout = store.GetTimeout();
  // Only this pointer may be null; timeout is written through unconditionally.
  if (commandTimeout) *commandTimeout = store.GetCommandTimeout();
  // Zero picks the form with login and password. Any other value picks integrated security, where
  // both have been read but stay out of the text.
  std::string text =
      authentication == 0
          ? "Provider=SQLOLEDB.1;Persist Security Info=False;Password =" + password + ";User ID=" + login +
                ";Initial Catalog=" + database + ";Data Source=" + server
          : "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=" + database +
                ";Data Source=" + server;
  if (text.size() >= kConnectionStringSize)
    throw TextError("The connection settings are too long: the connection string would need " +
                    std::to_string(text.size()) + " characters, at most " + std::to_string(kConnectionStringSize - 1) +
                    " are allowed.");
  return text;
}
