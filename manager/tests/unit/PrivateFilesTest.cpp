// Files holding personal data are the user's alone: the home page's page,
// the calendar, report pages and export files are made 0600 whatever the
// umask, and one an older run left open to others is closed again.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QString>
#include <fstream>
#include <functional>
#include <string>

#include "manager/calendar/PlannerFile.h"
#include "manager/controls/AppPaths.h"
#include "manager/export/ExportFile.h"
#include "manager/reports/ReportFiles.h"
#include "testing/TemporaryFolder.h"

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 07777;
}

// Lets everybody read and write what is created while the object lives.
class OpenUmask {
 public:
  OpenUmask() : before_(umask(0)) {}
  ~OpenUmask() { umask(before_); }

 private:
  mode_t before_;
};

TEST(PrivateFilesTest, PersonalFilesAreTheUsersAloneWhateverTheUmask) {
  TemporaryFolder folder("kvprivate");
  const OpenUmask open;
  struct Case {
    const char* label;
    std::string path;
    std::function<void()> write;
  };
  const std::string page = folder.Join("temp.htm");
  const std::string calendar = folder.Join("planner_5.dat");
  const CReportFiles reports(folder.Join("templates"), folder.Join("Reports"));
  const Case cases[] = {
      {"home page", page, [&] { CAppPaths::WriteTextFile(page, "<html>Ann's messages</html>"); }},
      {"calendar", calendar, [&] { ASSERT_TRUE(CPlannerFile(QString::fromStdString(calendar)).Save({}, nullptr)); }},
      {"report page", reports.OutputPath("Recruiters"),
       [&] {
         ASSERT_TRUE(reports.OpenOutputFolder());
         ASSERT_TRUE(reports.Write("<html>figures</html>", "Recruiters"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.write();
    EXPECT_EQ(ModeOf(c.path), 0600u);
    // Left open to others by an older run: written again, it is closed.
    ASSERT_EQ(chmod(c.path.c_str(), 0666), 0);
    c.write();
    EXPECT_EQ(ModeOf(c.path), 0600u);
  }
  EXPECT_EQ(ModeOf(folder.Join("Reports")), 0700u);

  CExportFile exported;
  ASSERT_TRUE(exported.Create(QString::fromStdString(folder.Join("Documents")))) << exported.Error().toStdString();
  ASSERT_TRUE(exported.Write("Ann;Smith;\r\n"));
  ASSERT_TRUE(exported.Close());
  EXPECT_EQ(ModeOf(exported.Path().toStdString()), 0600u);
}

}  // namespace
