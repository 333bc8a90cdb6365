#include "odbc/OdbcCatalog.h"

#include <iterator>

#include "odbc/OdbcHandle.h"
#include "odbc/OdbcText.h"
#include "odbc/OdbcValue.h"

namespace {

// The wide entry points throughout: a Unicode driver then gives its wide
// character types (as it does to ADO), and names outside ASCII arrive whole.
SQLWCHAR* Text(WideText& text) { return text.data(); }

SQLWCHAR* TextOrNull(std::optional<WideText>& text) { return text ? text->data() : nullptr; }

// Lengths are given, not SQL_NTS: the driver manager's conversion for a
// narrow driver reads past the terminator of a short text otherwise.
SQLSMALLINT Length(const WideText& text) { return static_cast<SQLSMALLINT>(text.size()); }

SQLSMALLINT LengthOrZero(const std::optional<WideText>& text) { return text ? Length(*text) : 0; }

std::optional<WideText> ToWideOrNull(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return ToWide(*text);
}

// Asks for ODBC 3 behaviour, which must be settled before a connection handle
// is made; gives the environment's handle.
SQLHANDLE UseOdbc3(const OdbcHandle& environment) {
  environment.Check(
      SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
      "SQLSetEnvAttr");
  return environment.get();
}

std::string InfoText(const OdbcHandle& connection, SQLUSMALLINT item) {
  SQLWCHAR buffer[64] = {};
  SQLSMALLINT bytes = 0;
  connection.Check(SQLGetInfoW(connection.get(), item, buffer, sizeof buffer - sizeof(SQLWCHAR), &bytes), "SQLGetInfo");
  return FromWide(buffer, static_cast<std::size_t>(bytes) / sizeof(SQLWCHAR));
}

}  // namespace

struct COdbcCatalog::Handles {
  Handles() : environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE), connection(SQL_HANDLE_DBC, UseOdbc3(environment)) {}
  ~Handles() { SQLDisconnect(connection.get()); }

  OdbcHandle environment;
  OdbcHandle connection;
  bool wideText = true;  // whether the driver gives catalog text as SQL_C_WCHAR
};

std::vector<std::string> COdbcCatalog::DataSources() {
  OdbcHandle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  UseOdbc3(environment);
  std::vector<std::string> names;
  // The driver manager keeps names of up to 1000 characters; a smaller
  // buffer would cut them.
  SQLWCHAR name[1024];
  SQLWCHAR description[1024];
  for (;;) {
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLRETURN result = SQLDataSourcesW(environment.get(), SQL_FETCH_NEXT, name, std::size(name), &nameLength,
                                       description, std::size(description), &descriptionLength);
    if (result == SQL_NO_DATA) break;
    environment.Check(result, "SQLDataSources");
    names.push_back(FromWide(name, std::char_traits<SQLWCHAR>::length(name)));
  }
  return names;
}

// The data source, the login and the password go to the driver as three
// separate values: none of them can add a keyword to a connection string.
COdbcCatalog::COdbcCatalog(const std::string& dataSource, const std::string& login, const std::string& password)
    : handles_(std::make_unique<Handles>()) {
  const OdbcHandle& connection = handles_->connection;
  WideText source = ToWide(dataSource);
  WideText user = ToWide(login);
  WideText secret = ToWide(password);
  connection.Check(SQLConnectW(connection.get(), Text(source), Length(source), Text(user), Length(user), Text(secret),
                               Length(secret)),
                   "SQLConnect");
}

COdbcCatalog::~COdbcCatalog() = default;

void* COdbcCatalog::ConnectionHandle() const { return handles_->connection.get(); }

std::vector<COdbcCatalog::Table> COdbcCatalog::Tables() const {
  OdbcHandle statement(SQL_HANDLE_STMT, handles_->connection.get());
  statement.Check(SQLTablesW(statement.get(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), "SQLTables");
  std::vector<Table> tables;
  while (Fetch(statement)) {
    Table table;
    table.catalog = ReadText(statement, 1, handles_->wideText);
    table.schema = ReadText(statement, 2, handles_->wideText);
    table.name = ReadText(statement, 3, handles_->wideText).value_or("");
    table.type = ReadText(statement, 4, handles_->wideText).value_or("");
    if (table.type == "TABLE" || table.type == "VIEW") tables.push_back(std::move(table));
  }
  return tables;
}

std::optional<COdbcCatalog::Table> COdbcCatalog::FindTable(const std::string& name) const {
  for (Table& table : Tables())
    if (table.name == name) return std::move(table);
  return std::nullopt;
}

std::vector<COdbcCatalog::Column> COdbcCatalog::Columns(const Table& table) const {
  OdbcHandle statement(SQL_HANDLE_STMT, handles_->connection.get());
  std::optional<WideText> catalog = ToWideOrNull(table.catalog);
  std::optional<WideText> schemaPattern;
  if (table.schema) schemaPattern = ToWide(PatternOf(*table.schema));
  WideText tablePattern = ToWide(PatternOf(table.name));
  statement.Check(SQLColumnsW(statement.get(), TextOrNull(catalog), LengthOrZero(catalog), TextOrNull(schemaPattern),
                              LengthOrZero(schemaPattern), Text(tablePattern), Length(tablePattern), nullptr, 0),
                  "SQLColumns");
  std::vector<Column> columns;
  while (Fetch(statement)) {
    // A pattern may still match more than the one table (a driver that
    // ignores the escape): only rows of the table itself count.
    // (Drivers without schemas give NULL in one list and "" in the other.)
    if (ReadText(statement, 2, handles_->wideText).value_or("") != table.schema.value_or("") ||
        ReadText(statement, 3, handles_->wideText).value_or("") != table.name)
      continue;
    Column column;
    column.name = ReadText(statement, 4, handles_->wideText).value_or("");
    column.sqlType = static_cast<int>(ReadNumber(statement, 5));
    column.size = ReadNumber(statement, 7);
    columns.push_back(std::move(column));
  }
  return columns;
}

std::string COdbcCatalog::QuoteIdentifier(const std::string& name) const {
  const std::string quote = InfoText(handles_->connection, SQL_IDENTIFIER_QUOTE_CHAR);
  if (quote.empty() || quote == " ") throw OdbcError("The data source cannot quote the name " + name + ".");
  std::string quoted = quote;
  for (std::size_t start = 0;;) {
    std::size_t found = name.find(quote, start);
    quoted += name.substr(start, found - start);
    if (found == std::string::npos) break;
    quoted += quote + quote;
    start = found + quote.size();
  }
  return quoted + quote;
}

std::string COdbcCatalog::PatternOf(const std::string& name) const {
  const std::string escape = InfoText(handles_->connection, SQL_SEARCH_PATTERN_ESCAPE);
  if (escape.empty()) return name;
  std::string pattern;
  for (char c : name) {
    if (c == '_' || c == '%' || escape.find(c) != std::string::npos) pattern += escape;
    pattern += c;
  }
  return pattern;
}
