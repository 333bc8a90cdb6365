#include <gtest/gtest.h>

#include <map>

#include "ado/AdoError.h"
#include "ado/ConnectionString.h"

namespace {

std::map<std::string, std::string> AsMap(const ado::ConnectionParameters& parameters) {
  return {parameters.begin(), parameters.end()};
}

TEST(ConnectionString, MapsTheSettingsToLibpqKeywords) {
  struct Case {
    const char* text;
    std::map<std::string, std::string> expected;  // besides the fixed client settings
  };
  const Case cases[] = {
      {"Provider=SQLOLEDB.1;Persist Security Info=False;Password =pw;User ID=sa;Initial Catalog=Hirobe;Data "
       "Source=db.example.com",
       {{"host", "db.example.com"}, {"sslmode", "prefer"}, {"dbname", "Hirobe"}, {"user", "sa"}, {"password", "pw"}}},
      {"Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=Hirobe;Data "
       "Source=/tmp",
       {{"host", "/tmp"}, {"dbname", "Hirobe"}}},
      {"Integrated Security=SSPI;Initial Catalog=x;Data Source=(local)", {{"dbname", "x"}}},
      {"Integrated Security=SSPI;Initial Catalog=x;Data Source=/tmp,5439", {{"host", "/tmp"}, {"port", "5439"}, {"dbname", "x"}}},
      {"Integrated Security=SSPI;Initial Catalog=x;Data Source=server,5433",
       {{"host", "server"}, {"port", "5433"}, {"sslmode", "prefer"}, {"dbname", "x"}}},
      {"Integrated Security=SSPI;Initial Catalog=x;Data Source=server\\SQLEXPRESS",
       {{"host", "server"}, {"sslmode", "prefer"}, {"dbname", "x"}}},
      // A quoted value keeps its ';' and '=': nothing leaks into another keyword.
      {"Password =\"a;Data Source=evil\";User ID='o''neil';Initial Catalog=x;Data Source=good",
       {{"host", "good"}, {"sslmode", "prefer"}, {"dbname", "x"}, {"user", "o'neil"}, {"password", "a;Data Source=evil"}}},
      {"User ID=u;Password=;Integrated Security=SSPI;Data Source=", {}},
  };
  for (const auto& c : cases) {
    auto parameters = AsMap(ado::ToLibpqParameters(c.text, 0));
    parameters.erase("client_encoding");
    parameters.erase("options");
    EXPECT_EQ(parameters, c.expected) << c.text;
  }
}

TEST(ConnectionString, RefusesWhatItCannotRead) {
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
  const std::string values[] = {"plain", "", "a;b", "say \"hi\"", "it's", " padded ", "x=y"};
  for (const auto& value : values) {
    auto pairs = ado::SplitConnectionString("Password=" + ado::QuoteConnectionValue(value) + ";User ID=u");
    ASSERT_EQ(pairs.size(), 2u) << value;
    EXPECT_EQ(pairs[0].second, value);
    EXPECT_EQ(pairs[1].second, "u");
  }
  EXPECT_EQ(ado::QuoteConnectionValue("plain"), "plain");
}

TEST(ConnectionString, TimeoutBecomesConnectTimeout) {
  auto parameters = AsMap(ado::ToLibpqParameters("Integrated Security=SSPI", 30));
  EXPECT_EQ(parameters["connect_timeout"], "30");
  EXPECT_EQ(parameters["client_encoding"], "UTF8");
}

}  // namespace
