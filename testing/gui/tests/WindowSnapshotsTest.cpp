#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include "testing/TemporaryFolder.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// Each test saves into a folder of its own and looks at what landed there.
class WindowSnapshotsTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = WindowSnapshots::SetFolder(Folder()); }
  void TearDown() override { WindowSnapshots::SetFolder(previous_); }

  QString Folder() const { return QString::fromStdString(folder_.path()); }
  QStringList Saved() const { return QDir(Folder()).entryList({"*.png"}, QDir::Files, QDir::Name); }
  QImage Picture(const QString& file) const { return QImage(QDir(Folder()).filePath(file)); }
  // "<Suite.Test>-<window>.png" for the running test.
  static QString FileFor(const QString& window) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString("%1.%2-%3.png").arg(info->test_suite_name(), info->name(), window);
  }

 private:
  TemporaryFolder folder_{"kvsnapshots"};
  QString previous_;
};

// Paints itself red only once its own showEvent has run.
class RedOnceShown : public QWidget {
 protected:
  void showEvent(QShowEvent* event) override {
    QPalette red = palette();
    red.setColor(QPalette::Window, Qt::red);
    setPalette(red);
    setAutoFillBackground(true);
    QWidget::showEvent(event);
  }
};

TEST_F(WindowSnapshotsTest, SavesAWindowShownAndClosedWithoutTheEventLoop) {
  QSize shownSize;
  {
    QLabel label("Saved at once");
    label.setObjectName("greeting");
    label.show();
    shownSize = label.size();
  }
  ASSERT_EQ(Saved(), QStringList{FileFor("greeting")});
  EXPECT_EQ(Picture(FileFor("greeting")).size(), shownSize);
}

TEST_F(WindowSnapshotsTest, SavesAModalDialogThatATimerCloses) {
  QDialog dialog;
  dialog.setObjectName("question");
  dialog.resize(200, 100);
  // Runs inside exec(), before any timer the show itself could queue.
  QTimer::singleShot(0, &dialog, &QDialog::reject);
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_EQ(Saved(), QStringList{FileFor("question")});
}

TEST_F(WindowSnapshotsTest, NamesAWindowWithoutObjectNameByItsClassAndNumbersRepeats) {
  QDialog dialog;
  for (int showing = 0; showing < 3; ++showing) {
    dialog.show();
    dialog.hide();
  }
  EXPECT_EQ(Saved(), (QStringList{FileFor("QDialog-2"), FileFor("QDialog-3"), FileFor("QDialog")}));
}

TEST_F(WindowSnapshotsTest, SavesTheWindowAfterItsOwnShowEvent) {
  RedOnceShown window;
  window.setObjectName("red");
  window.resize(40, 30);
  window.show();
  window.hide();
  const QImage picture = Picture(FileFor("red"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.pixelColor(20, 15), QColor(Qt::red));
}

TEST_F(WindowSnapshotsTest, SavesTheSettledLookWhenTheEventLoopRuns) {
  QLabel label("Before");
  label.setObjectName("settling");
  label.resize(120, 40);
  // Work the window queues at its show, done by the first turn of the loop.
  QTimer::singleShot(0, &label, [&label] { label.resize(300, 60); });
  label.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Picture(FileFor("settling")).size(), QSize(300, 60));
}

// Without a font the offscreen platform draws every letter as the same box.
TEST(OffscreenFontsTest, WindowTextIsDrawnWithAnInstalledFont) {
  QLabel label("Hirobe");
  EXPECT_TRUE(QFontDatabase::families().contains(QFontInfo(label.font()).family()))
      << "no font found (the package fonts-dejavu-core gives them)";
  const QFontMetrics metrics(label.font());
  EXPECT_TRUE(metrics.inFontUcs4('H'));
  EXPECT_LT(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("WWWW"));
}

}  // namespace
