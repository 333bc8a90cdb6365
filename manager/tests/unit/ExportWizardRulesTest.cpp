// The export wizard's plain rules: the stored separator choice and which
// separators are refused, the shape of the sample, and the export file that
// never overwrites one left in the folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fstream>

#include "manager/export/ExportFile.h"
#include "manager/export/ExportPreview.h"
#include "manager/export/ExportSeparator.h"
#include "testing/TemporaryFolder.h"

namespace {

using Texts = std::vector<std::string>;

// Indexes 0 to 3 are the fixed separators and 4 is Other. The stored value is unsigned, so
// 0xFFFFFFFF must also end as 4 and not turn into -1.
TEST(ExportWizardRulesTest, StoredIndexesOutsideTheFixedSeparatorsMeanOther) {
  const std::pair<DWORD, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 4}, {0xFFFFFFFF, 4}};
  for (const auto& [stored, index] : cases) EXPECT_EQ(CExportSeparator::IndexFromStored(stored), index) << stored;
}

// The typed text counts only for index 4: with "#" typed, index 0 still gives the semicolon. An
// empty Other text is passed on as empty; refusing it is left to Problem.
TEST(ExportWizardRulesTest, EachChoiceGivesItsSeparator) {
  const std::tuple<int, const char*, const char*> cases[] = {{0, "#", ";"}, {1, "#", "&"}, {2, "#", "|"},
                                                             {3, "#", "$"}, {4, "#", "#"}, {4, "", ""}};
  for (const auto& [index, other, separator] : cases)
    EXPECT_EQ(CExportSeparator::Text(index, other), separator) << index << " " << other;
}

// A double quote, CR and LF are refused because the file's own quoting and line ends use them. A
// comma or tab is accepted, since values holding them are quoted. With a fixed choice the typed
// text is not looked at, so {3, "\""} passes.
TEST(ExportWizardRulesTest, OnlyAnOtherSeparatorThatCannotSeparateIsRefused) {
  struct Case {
    int index;
    const char* other;
    bool refused;
  };
  const Case cases[] = {
      {4, "", true},   {4, "\"", true},  {4, "\n", true}, {4, "\r", true},
      {4, ",", false}, {4, "\t", false}, {0, "", false},  {3, "\"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CExportSeparator::Problem(c.index, c.other).has_value(), c.refused) << c.index << " [" << c.other << "]";
  EXPECT_EQ(*CExportSeparator::Problem(4, ""),
            "Type the separator in the box beside \"Other\", or choose one of the separators above.");
}

// Up to three fields share the width evenly, rounded down: 401 for two gives 200 each. From four
// on, a 20 wide column is set aside first and three fields share the rest: 400 - 20 = 380, and 380
// / 3 = 126. The few units lost in rounding are given to no column.
TEST(ExportWizardRulesTest, TheSampleShowsThreeFieldsAndANarrowMoreColumn) {
  struct Case {
    int checked;
    int width;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {0, 400, {}},
      {1, 400, {400}},
      {2, 401, {200, 200}},
      {3, 400, {133, 133, 133}},
      {4, 400, {126, 126, 126, 20}},
      {15, 400, {126, 126, 126, 20}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CExportPreview::ColumnWidths(c.checked, c.width), c.widths) << c.checked << " fields";

  // A row keeps its first three values, and however many follow are replaced by a single "...".
  // The last row has "..." in each column, so it is never longer than four, and no fields give no
  // columns.
  EXPECT_EQ(CExportPreview::Row({"Ann"}), (Texts{"Ann"}));
  EXPECT_EQ(CExportPreview::Row({"Ann", "Lee", "CA"}), (Texts{"Ann", "Lee", "CA"}));
  EXPECT_EQ(CExportPreview::Row({"Ann", "Lee", "CA", "x"}), (Texts{"Ann", "Lee", "CA", "..."}));
  EXPECT_EQ(CExportPreview::Row({"Ann", "Lee", "CA", "x", "y"}), (Texts{"Ann", "Lee", "CA", "..."}));
  EXPECT_EQ(CExportPreview::LastRow(2), (Texts{"...", "..."}));
  EXPECT_EQ(CExportPreview::LastRow(9), (Texts{"...", "...", "...", "..."}));
  EXPECT_EQ(CExportPreview::LastRow(0), Texts{});
}

// Gives a marker text on failure, so a missing file is not mistaken for an empty one.
std::string Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll().toStdString();
}

// Takes the number from between the 6 characters of "Hirobe" and the 4 of ".csv": Hirobe12.csv has
// 12 characters, so 2 are read from position 6.
int NumberOf(const QString& path) {
  QString name = QFileInfo(path).fileName();
  EXPECT_TRUE(name.startsWith("Hirobe") && name.endsWith(".csv")) << name.toStdString();
  return name.mid(6, name.size() - 10).toInt();
}

// Later numbers are checked relative to the first file's number, so the test does not depend on
// where the numbering starts.
TEST(ExportWizardRulesTest, EachExportMakesTheNextFileAndPassesOverTakenNames) {
  TemporaryFolder folder("kvexport");
  const QString documents = QString::fromStdString(folder.Join("Documents"));  // made on first use

  CExportFile first;
  ASSERT_TRUE(first.Create(documents)) << first.Error().toStdString();
  ASSERT_TRUE(first.Write("Ann;\r\n"));
  ASSERT_TRUE(first.Close());
  const int n = NumberOf(first.Path());
  EXPECT_EQ(QFileInfo(first.Path()).dir().path(), documents);
  EXPECT_EQ(Read(first.Path()), "Ann;\r\n");

  // An earlier run left the next two names, and a link, in the folder.
  const QString target = QString::fromStdString(folder.Join("target.txt"));
  std::ofstream(target.toStdString()) << "not to be touched";
  for (int k : {n + 1, n + 2})
    std::ofstream(QDir(documents).filePath(QString("Hirobe%1.csv").arg(k)).toStdString()) << "kept";
  // The link occupies number n + 3. Opening it for writing would change its target outside the
  // folder, so it must count as taken like a plain file.
  ASSERT_EQ(symlink(target.toStdString().c_str(),
                    QDir(documents).filePath(QString("Hirobe%1.csv").arg(n + 3)).toStdString().c_str()),
            0);

  CExportFile second;
  ASSERT_TRUE(second.Create(documents)) << second.Error().toStdString();
  ASSERT_TRUE(second.Write("Bob;\r\n"));
  ASSERT_TRUE(second.Close());
  // Three names are taken, n + 1 to n + 3, so the next free one is n + 4.
  EXPECT_EQ(NumberOf(second.Path()), n + 4);
  EXPECT_EQ(Read(second.Path()), "Bob;\r\n");
  EXPECT_EQ(Read(QDir(documents).filePath(QString("Hirobe%1.csv").arg(n + 1))), "kept");
  EXPECT_EQ(Read(QDir(documents).filePath(QString("Hirobe%1.csv").arg(n + 2))), "kept");
  EXPECT_EQ(Read(target), "not to be touched");

  CExportFile third;
  ASSERT_TRUE(third.Create(documents));
  EXPECT_EQ(NumberOf(third.Path()), n + 5);
  // Removed without a Close before it; the path can still be asked for afterwards.
  third.Remove();
  EXPECT_FALSE(QFileInfo::exists(third.Path()));
}

// Create must return false and leave a message in Error for each cause. The cases tell two
// messages apart: the folder itself cannot be created, or it exists but the file in it cannot be
// made.
TEST(ExportWizardRulesTest, AFileThatCannotBeMadeIsReported) {
  TemporaryFolder folder("kvexport");
  const QString plainFile = QString::fromStdString(folder.Join("plain"));
  std::ofstream(plainFile.toStdString()) << "x";
  struct Case {
    const char* label;
    QString folder;
    const char* says;
  };
  const Case cases[] = {
      {"the folder cannot be made below a file", plainFile + "/Documents", "cannot be created"},
      {"no folder at all", QString(), "cannot be created"},
      // No file can be created there, whoever runs the test.
      {"a folder that takes no files", "/proc", "could not be made"},
  };
  for (const Case& c : cases) {
    CExportFile file;
    EXPECT_FALSE(file.Create(c.folder)) << c.label;
    EXPECT_TRUE(file.Error().contains(c.says)) << c.label << ": " << file.Error().toStdString();
  }
}

}  // namespace
