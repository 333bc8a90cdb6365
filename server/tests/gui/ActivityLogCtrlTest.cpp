// The activity pane on its own: its text limit, its scrolling, the user's
// selection while lines arrive, and its links.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>

#include "server/gui/ActivityLogCtrl.h"

namespace {

// "line NNNN " padded to 60 characters, with its line feed.
QString NumberedLine(int number) {
  // The number is zero-padded to four digits and dots fill the rest, so every line takes exactly
  // 61 characters and the tests can compute positions by multiplying.
  return QString("line %1 ").arg(number, 4, 10, QChar('0')).leftJustified(60, '.') + "\n";
}

// Gives each test a shown pane of fixed size, since scrolling and clicking need a real layout. The
// low height makes 60 lines overflow, and the limit of 10,000 characters sets how many numbered
// lines fit.
class ActivityLogCtrlTest : public ::testing::Test {
 protected:
  ActivityLogCtrlTest() {
    pane_.resize(500, 200);
    pane_.SetTextLimit(10000);
    pane_.EnableUrlDetection(true);
    pane_.show();
  }
  CActivityLogCtrl pane_;
};

TEST_F(ActivityLogCtrlTest, KeepsItsLimitByDroppingTheOldestLines) {
  // 61 characters a line: 163 lines fill 9,943 characters; the 164th does not fit.
  for (int i = 0; i < 163; ++i) pane_.AppendText(NumberedLine(i));
  EXPECT_EQ(pane_.TextLength(), 163 * 61);
  EXPECT_TRUE(pane_.toPlainText().startsWith("line 0000 "));

  for (int i = 163; i < 400; ++i) {
    pane_.AppendText(NumberedLine(i));
    ASSERT_LT(pane_.TextLength(), 10000) << i;
  }
  const QString text = pane_.toPlainText();
  // The newest line is whole at the end, the oldest kept line whole at the start.
  EXPECT_TRUE(text.endsWith(NumberedLine(399))) << text.right(80).toStdString();
  EXPECT_TRUE(text.startsWith(NumberedLine(400 - 163).chopped(1))) << text.left(80).toStdString();
}

TEST_F(ActivityLogCtrlTest, TheUsersSelectionMovesUpWithItsText) {
  for (int i = 0; i < 163; ++i) pane_.AppendText(NumberedLine(i));
  QTextCursor selection(pane_.document());
  const int at = static_cast<int>(pane_.toPlainText().indexOf("line 0100"));
  selection.setPosition(at);
  selection.setPosition(at + 9, QTextCursor::KeepAnchor);
  pane_.setTextCursor(selection);

  for (int i = 163; i < 173; ++i) pane_.AppendText(NumberedLine(i));
  EXPECT_EQ(pane_.textCursor().selectedText(), "line 0100");
  // Ten more lines push out the ten oldest, so the selection must slide back by 610, from 6100 to
  // 5490, to stay on the same words.
  EXPECT_EQ(pane_.textCursor().selectionStart(), at - 10 * 61);
}

TEST_F(ActivityLogCtrlTest, EmptyTextsAndCrLfEndingsChangeNothing) {
  pane_.AppendText("first\n");
  // The text ending in CR LF is ignored whole, not just its line end: "third" later follows
  // "first" directly.
  for (const QString& ignored : {QString(), QString("second\r\n")}) pane_.AppendText(ignored);
  EXPECT_EQ(pane_.toPlainText(), "first\n");
  pane_.AppendText("third\n");
  EXPECT_EQ(pane_.toPlainText(), "first\nthird\n");
  pane_.Clear();
  EXPECT_EQ(pane_.TextLength(), 0);
}

TEST_F(ActivityLogCtrlTest, AutoscrollFollowsTheNewestLineAndWithoutItTheViewStays) {
  for (int i = 0; i < 60; ++i) pane_.AppendText(NumberedLine(i));
  QScrollBar* bar = pane_.verticalScrollBar();
  // Without a scroll range, value and maximum would both be 0 and the next check would prove
  // nothing.
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());

  pane_.SetAutoScrollMode(false);
  // A third of the way down is away from both ends. The 80 lines take 4,880 characters, below the
  // limit, so no trimming shifts the text under the view.
  bar->setValue(bar->maximum() / 3);
  const int kept = bar->value();
  for (int i = 60; i < 80; ++i) pane_.AppendText(NumberedLine(i));
  EXPECT_EQ(bar->value(), kept);

  pane_.SetAutoScrollMode(true);
  pane_.AppendText(NumberedLine(80));
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(ActivityLogCtrlTest, LinesKeepTheirColours) {
  pane_.AppendText("plain\n");
  pane_.AppendText("error\n", QColor(255, 0, 0));
  pane_.AppendText("notice\n", QColor(0, 0, 255));
  std::vector<std::pair<QString, QColor>> seen;
  // The final line feed leaves an empty block, which has no fragment to read a format from, so
  // empty blocks are skipped.
  for (QTextBlock block = pane_.document()->begin(); block.isValid(); block = block.next())
    if (!block.text().isEmpty())
      seen.emplace_back(block.text(), block.begin().fragment().charFormat().foreground().color());
  ASSERT_EQ(seen.size(), 3u);
  // Text appended without a colour must carry no foreground property at all. The property is
  // tested directly because an unset foreground still returns a default brush, whose colour would
  // tell nothing.
  EXPECT_FALSE(pane_.document()->begin().begin().fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_EQ(seen[1].second, QColor(255, 0, 0));
  EXPECT_EQ(seen[2].second, QColor(0, 0, 255));
}

TEST_F(ActivityLogCtrlTest, AClickOpensOnlyWebAndMailLinks) {
  std::vector<QString> opened;
  // Records each address passed to the opener, so the test can tell what a click leads to.
  pane_.SetLinkOpener([&opened](const QUrl& address) {
    opened.push_back(address.toString());
    return true;
  });
  pane_.AppendText("E-mail connector > see https://agency.example/jobs or file:///etc/passwd\n");
  pane_.AppendText("write to mailto:jobs@agency.example\n");

  std::vector<QString> anchors;
  for (QTextBlock block = pane_.document()->begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
      if (fragment.fragment().charFormat().isAnchor()) anchors.push_back(fragment.fragment().charFormat().anchorHref());
  // The file address is in the same line as the web link but must stay plain text, with no anchor.
  EXPECT_EQ(anchors, (std::vector<QString>{"https://agency.example/jobs", "mailto:jobs@agency.example"}));

  // A real click on the web link.
  const int at = static_cast<int>(pane_.toPlainText().indexOf("agency.example/jobs"));
  // The position lies inside the link, past its scheme. The caret rectangle there is a thin strip
  // before the character, so two pixels to the right puts the click on the letter itself. The
  // rectangle is in viewport coordinates, hence the click on the viewport.
  QTextCursor cursor(pane_.document());
  cursor.setPosition(at);
  const QPoint point = pane_.cursorRect(cursor).center() + QPoint(2, 0);
  QTest::mouseClick(pane_.viewport(), Qt::LeftButton, {}, point);
  EXPECT_EQ(opened, std::vector<QString>{"https://agency.example/jobs"});

  // A link of any other kind, however it came into the text, is not opened.
  opened.clear();
  // Emitting the signal directly bypasses link detection, so this checks the filter applied at the
  // moment of opening.
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "smb://server/share"})
    emit pane_.anchorClicked(QUrl(address));
  EXPECT_TRUE(opened.empty());
}

}  // namespace
