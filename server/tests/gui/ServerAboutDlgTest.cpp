// The server's About box over a registry of its own: the server's program
// file and the libraries registered here, each named and dated by its file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <filesystem>

#include "server/gui/ServerAboutDlg.h"
#include "testing/LibraryRegistration.h"
#include "testing/RegistryScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// The day a file was last written, as the version texts give it ("MM/DD/YY").
std::string FileDate(const QString& path) { return QFileInfo(path).lastModified().toString("MM/dd/yy").toStdString(); }

// Dates a file at noon of that day, local time.
void SetFileDate(const std::string& path, int year, int month, int day) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(year, month, day), QTime(12, 0)), QFileDevice::FileModificationTime));
}

// Testers' report: the box named Windows files ("KVParsing.dll") with
// made-up build dates, and not the server's own program.
TEST(ServerAboutDlgTest, ListsTheServerAndTheLibrariesOfThisInstallationWithTheirBuildDates) {
  RegistryScope registry;
  TemporaryFolder installed("kvinstalled");
  const std::string parsing = installed.Join("libKVParsing.so");
  std::filesystem::copy_file(KVPARSING_PATH, parsing);
  SetFileDate(parsing, 2024, 2, 29);
  RegisterLibrary(parsing);
  RegisterLibrary(KVCONVERT_PATH);

  CServerAboutDlg dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "About Hirobe");
  auto* modules = dialog.findChild<QTreeWidget*>("modules");
  ASSERT_NE(modules, nullptr);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"server_gui_test", "Version 3.2. Last build on " + FileDate(QCoreApplication::applicationFilePath())},
      {"libKVParsing.so", "Version 3.04. Last build on 02/29/24"},
      {"libKVmail.so", "Not installed"},
      {"libNLFlow.so", "Not installed"},
      {"libKVConvert.so", "Version 3.08. Last build on " + FileDate(KVCONVERT_PATH)},
      {"libNLEngineDb.so", "Not installed"},
      {"libTQodbc.so", "Not installed"},
      {"libTQdmo.so", "Not installed"},
  };
  ASSERT_EQ(modules->topLevelItemCount(), static_cast<int>(expected.size()));
  for (int row = 0; row < modules->topLevelItemCount(); ++row) {
    EXPECT_EQ(modules->topLevelItem(row)->text(0).toStdString(), expected[row].first) << row;
    EXPECT_EQ(modules->topLevelItem(row)->text(1).toStdString(), expected[row].second) << row;
  }
  // Whole names and versions are shown.
  const QFontMetrics metrics = modules->fontMetrics();
  EXPECT_GE(modules->columnWidth(0), metrics.horizontalAdvance("libNLEngineDb.so"));
  EXPECT_GE(modules->columnWidth(1), metrics.horizontalAdvance("Version 3.04. Last build on 02/29/24"));
  WindowSnapshots::Save(&dialog, "ServerAboutDlg");
}

}  // namespace
