/*
 * Checks how an ADO connection string becomes libpq connection parameters, and which strings are
 * refused with an AdoError. Most tests run a table of strings through ToLibpqParameters, turn the
 * result into a map and compare it with the expected keywords. The sslmode result also depends on
 * the PGSSLMODE environment variable, so the tests that compare it set or clear that variable
 * first. Quoting is checked by splitting a string built from the quoted value. No server is
 * contacted.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "ado/AdoError.h"
#include "ado/ConnectionString.h"
#include "testing/EnvironmentScope.h"

namespace {

// A map makes the comparison independent of the order in which the parameters are produced.
std::map<std::string, std::string> AsMap(const ado::ConnectionParameters& parameters) {
  return {parameters.begin(), parameters.end()};
}

TEST(ConnectionString, MapsTheSettingsToLibpqKeywords) {
  struct Case {
    const char* text;
    std::map<std::string, std::string> expected;  // besides the fixed client settings
  };
  // With PGSSLMODE set on the machine running the test, the expected verify-full would be missing
  // from the network hosts below.
  const EnvironmentScope defaultTransport("PGSSLMODE", std::nullopt);
  // Among the forms covered are a space before '=', a port after a comma, and an instance name
  // after a backslash, which is dropped. In the last case integrated security wins over the login,
  // so no user is passed, and the empty data source yields no host.
  const Case cases[] = {
      {"Provider=SQLOLEDB.1;Persist Security Info=False;Password =pw;User ID=sa;Initial Catalog=Hirobe;Data "
       "Source=db.example.com",
       {{"host", "db.example.com"},
        {"sslmode", "verify-full"},
        {"dbname", "Hirobe"},
        {"user", "sa"},
        {"password", "pw"}}},
      {"Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=Hirobe;Data "
       "Source=/tmp",
       {{"host", "/tmp"}, {"dbname", "Hirobe"}}},
      {"Integrated Security=SSPI;Initial Catalog=x;Data Source=(local)", {{"dbname", "x"}}},
      {"Integrated Security=SSPI;Initial Catalog=x;Data Source=/tmp,5439",
       {{"host", "/tmp"}, {"port", "5439"}, {"dbname", "x"}}},
      {"Integrated Security=SSPI;Initial Catalog=x;Data Source=server,5433",
       {{"host", "server"}, {"port", "5433"}, {"sslmode", "verify-full"}, {"dbname", "x"}}},
      {"Integrated Security=SSPI;Initial Catalog=x;Data Source=server\\SQLEXPRESS",
       {{"host", "server"}, {"sslmode", "verify-full"}, {"dbname", "x"}}},
      // A quoted value keeps its ';' and '=': nothing leaks into another keyword.
      {"Password =\"a;Data Source=evil\";User ID='o''neil';Initial Catalog=x;Data Source=good",
       {{"host", "good"},
        {"sslmode", "verify-full"},
        {"dbname", "x"},
        {"user", "o'neil"},
        {"password", "a;Data Source=evil"}}},
      {"User ID=u;Password=;Integrated Security=SSPI;Data Source=", {}},
  };
  for (const auto& c : cases) {
    auto parameters = AsMap(ado::ToLibpqParameters(c.text, 0));
    // These two are present whatever the string says, so they are taken out here and checked in
    // the tests further down.
    parameters.erase("client_encoding");
    parameters.erase("options");
    EXPECT_EQ(parameters, c.expected) << c.text;
  }
}

// The private instance's socket and the machine's own loopback are left to
// libpq; a server across the network must present a certificate that a CA
// the client trusts signed for its name, unless PGSSLMODE says otherwise.
TEST(ConnectionString, TransportSecurityDependsOnWhereTheServerIs) {
  struct Case {
    const char* dataSource;
    std::optional<std::string> pgsslmode;         // the environment's, none when unset
    std::map<std::string, std::string> expected;  // host, port and sslmode
  };
  const Case cases[] = {
      {"/tmp", std::nullopt, {{"host", "/tmp"}}},
      {"/tmp,5439", std::nullopt, {{"host", "/tmp"}, {"port", "5439"}}},
      {"(local)", std::nullopt, {}},
      {"localhost", std::nullopt, {{"host", "localhost"}}},
      {"LocalHost,5433", std::nullopt, {{"host", "LocalHost"}, {"port", "5433"}}},
      {"127.0.0.1", std::nullopt, {{"host", "127.0.0.1"}}},
      {"127.20.30.40:5433", std::nullopt, {{"host", "127.20.30.40"}, {"port", "5433"}}},
      {"::1", std::nullopt, {{"host", "::1"}}},
      {"::1,5433", std::nullopt, {{"host", "::1"}, {"port", "5433"}}},
      {"db.example.com", std::nullopt, {{"host", "db.example.com"}, {"sslmode", "verify-full"}}},
      {"localhost.example.com", std::nullopt, {{"host", "localhost.example.com"}, {"sslmode", "verify-full"}}},
      {"10.1.2.3:5433", std::nullopt, {{"host", "10.1.2.3"}, {"port", "5433"}, {"sslmode", "verify-full"}}},
      {"128.0.0.1", std::nullopt, {{"host", "128.0.0.1"}, {"sslmode", "verify-full"}}},
      {"fe80::1,5433", std::nullopt, {{"host", "fe80::1"}, {"port", "5433"}, {"sslmode", "verify-full"}}},
      {"db.example.com", "", {{"host", "db.example.com"}, {"sslmode", "verify-full"}}},
      // libpq itself applies PGSSLMODE when the parameters name no sslmode.
      {"db.example.com", "require", {{"host", "db.example.com"}}},
      {"db.example.com", "verify-ca", {{"host", "db.example.com"}}},
      {"/tmp", "require", {{"host", "/tmp"}}},
  };
  for (const auto& c : cases) {
    const EnvironmentScope transport("PGSSLMODE", c.pgsslmode);
    auto parameters =
        AsMap(ado::ToLibpqParameters(std::string("Integrated Security=SSPI;Data Source=") + c.dataSource, 0));
    // The client settings play no part here; a missing sslmode must still show up as a difference.
    std::erase_if(parameters, [](const auto& entry) {
      return entry.first != "host" && entry.first != "port" && entry.first != "sslmode";
    });
    EXPECT_EQ(parameters, c.expected) << c.dataSource << " with PGSSLMODE=" << c.pgsslmode.value_or("(unset)");
  }
}

TEST(ConnectionString, RefusesWhatItCannotRead) {
  // Each string breaks one rule: an unclosed quote, text after a closing quote, no '=', no keyword
  // before '=', an unknown keyword, a port that is not a number, a socket folder that does not
  // exist.
  const char* refused[] = {
      "Password=\"unclosed;User ID=u",
      "Password=\"x\"y;User ID=u",
      "just text",
      "=value",
      "Mode=Share Deny None;User ID=u",
      "User ID=u;Data Source=host,port",
      "Integrated Security=SSPI;Data Source=/no/such/folder",
      "Integrated Security=SSPI;Data Source=/tmp,x",
      "Initial Catalog=x",  // neither a login nor integrated security
  };
  for (const char* text : refused) EXPECT_THROW(ado::ToLibpqParameters(text, 0), ado::AdoError) << text;
}

TEST(ConnectionString, QuotingRoundTrips) {
  // The values hold what could end or alter a setting: the separators ';' and '=', both kinds of
  // quote, outer spaces and nothing at all.
  const std::string values[] = {"plain", "", "a;b", "say \"hi\"", "it's", " padded ", "x=y"};
  for (const auto& value : values) {
    auto pairs = ado::SplitConnectionString("Password=" + ado::QuoteConnectionValue(value) + ";User ID=u");
    // Must stop the test on failure, since the lines below index both pairs. A value such as "a;b"
    // left unquoted would split into more than two.
    ASSERT_EQ(pairs.size(), 2u) << value;
    EXPECT_EQ(pairs[0].second, value);
    EXPECT_EQ(pairs[1].second, "u");
  }
  // A value without special characters is left without quotes.
  EXPECT_EQ(ado::QuoteConnectionValue("plain"), "plain");
}

// The session identity names the role of an integrated-security connection
// (a password login keeps its own) and adds its settings to the start-up
// options, escaped so that a value cannot add an option of its own.
TEST(ConnectionString, TheSessionIdentityNamesTheRoleAndAddsItsSettings) {
  // In C++ source the doubled backslash is one character, so the setting's value is: a, space, b,
  // backslash, c.
  const ado::SessionIdentity identity{"kv_client", {{"kv.session", "a b\\c"}}};
  struct Case {
    const char* text;
    const char* user;
  };
  const Case cases[] = {
      {"Integrated Security=SSPI;Data Source=/tmp", "kv_client"},
      {"User ID=agency_desk;Password=pw;Data Source=/tmp", "agency_desk"},
  };
  for (const Case& c : cases) {
    auto parameters = AsMap(ado::ToLibpqParameters(c.text, 0, identity));
    EXPECT_EQ(parameters["user"], c.user) << c.text;
    // The space and the backslash each gain a backslash in front. Unescaped, the space would end
    // the value, and the server would read the rest as a separate option.
    EXPECT_EQ(parameters["options"], "-c DateStyle=ISO,MDY -c client_min_messages=warning -c kv.session=a\\ b\\\\c")
        << c.text;
  }
  // Without an identity no user is passed, which leaves the choice to libpq.
  EXPECT_EQ(AsMap(ado::ToLibpqParameters("Integrated Security=SSPI", 0)).count("user"), 0u);
}

TEST(ConnectionString, TimeoutBecomesConnectTimeout) {
  // The second argument is the timeout in seconds, passed on as text because libpq takes its
  // parameter values as strings.
  auto parameters = AsMap(ado::ToLibpqParameters("Integrated Security=SSPI", 30));
  EXPECT_EQ(parameters["connect_timeout"], "30");
  EXPECT_EQ(parameters["client_encoding"], "UTF8");
}

}  // namespace
