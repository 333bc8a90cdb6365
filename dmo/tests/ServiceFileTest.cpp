/*
 * Checks Parse on texts held in memory, and Read on a missing path, a folder and a real file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "dmo/ServiceFile.h"
#include "testing/TemporaryFolder.h"

// How a failing case shows a service.
void PrintTo(const PgService& s, std::ostream* out) { *out << "[" << s.name << "] " << s.host << " " << s.port; }

namespace {

TEST(ServiceFile, ReadsEachServicesHostAndPort) {
  struct Case {
    const char* label;
    const char* text;
    std::vector<PgService> services;
  };
  // Compared whole, so an extra service or a stray space fails too. In the second case "#port=1"
  // is a comment, and the port comes from "port =6000" with its space trimmed.
  const Case cases[] = {
      {"two services",
       "[agency]\nhost=db.agency.example\nport=5433\ndbname=hirobe\n[local]\nhost=/srv/pg\n",
       {{"agency", "db.agency.example", "5433"}, {"local", "/srv/pg", ""}}},
      {"comments, blanks and spaces",
       "# servers\n\n  [ours]  \r\n  host = 10.0.0.7 \n#port=1\nport =6000\n",
       {{"ours", "10.0.0.7", "6000"}}},
      {"a service without a host", "[socket]\ndbname=x\n", {{"socket", "", ""}}},
      {"settings before any service are nobody's", "host=stray\n[a]\nhost=h\n", {{"a", "h", ""}}},
      {"a line without '=' is skipped", "[a]\nhost\nhost=h\n", {{"a", "h", ""}}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CServiceFile::Parse(c.text), c.services) << c.label;
}

TEST(ServiceFile, AMissingFileHasNoServicesAndAFolderCannotBeRead) {
  TemporaryFolder folder;
  // Starts with an old entry, to show that a missing file empties the list instead of leaving it
  // as it was.
  std::vector<PgService> services{{"old", "h", ""}};
  EXPECT_TRUE(CServiceFile::Read(folder.Join("missing.conf"), &services));
  EXPECT_TRUE(services.empty());
  // A folder exists but has no text to read, which makes it a failure and not an empty result.
  EXPECT_FALSE(CServiceFile::Read(folder.path(), &services));

  std::ofstream(folder.Join("pg_service.conf")) << "[a]\nhost=h\nport=1\n";
  EXPECT_TRUE(CServiceFile::Read(folder.Join("pg_service.conf"), &services));
  EXPECT_EQ(services, (std::vector<PgService>{{"a", "h", "1"}}));
}

}  // namespace
