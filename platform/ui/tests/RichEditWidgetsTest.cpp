/*
 * Drives the two rich edit widgets and reads back what they hold: the text, the format of single
 * characters and the selection. Log appending, colouring and highlighting are checked through the
 * widgets' own documents, so positions in the tests are character positions from 0, with a line
 * break counting as one. Some tests also show the widget, to type into it or to save a picture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "testing/gui/WindowSnapshots.h"
#include "ui/HighlightRichEdit.h"
#include "ui/HtmlRichEdit.h"

namespace {

// The position must be below Length(edit). One past the end is refused by setPosition, which
// leaves the cursor at the start, so the format of another character would come back unnoticed.
QTextCharFormat FormatAt(QTextEdit& edit, int position) {
  QTextCursor cursor(edit.document());
  cursor.setPosition(position + 1);  // the format of the character before the cursor
  return cursor.charFormat();
}

// A QTextDocument counts the separator that ends its last paragraph as well, so an empty one
// reports 1 character.
int Length(QTextEdit& edit) { return edit.document()->characterCount() - 1; }

TEST(HtmlRichEditTest, LogDropsItsFirst50000CharactersOncePast125000) {
  struct Case {
    int before;
    int after;
  };
  // The length before the append decides: 125000 is not cut although the five new characters take
  // it to 125005, while 125001 loses 50000 and ends at 75006.
  const Case cases[] = {{125000, 125000 + 5}, {125001, 125001 + 5 - 50000}};
  for (const Case& c : cases) {
    CHtmlRichEdit log;
    // The single b marks the end of the old text. Finding it right before the new line shows that
    // the cut took the front. This first append is itself not cut, as the log was empty before it.
    log.AppendNow(QString(c.before - 1, 'a') + "b");
    ASSERT_EQ(Length(log), c.before);
    log.AppendNow("line\n");
    EXPECT_EQ(Length(log), c.after) << c.before;
    EXPECT_TRUE(log.toPlainText().endsWith("bline\n")) << c.before;
    EXPECT_EQ(log.textCursor().position(), Length(log)) << c.before;
  }
}

TEST(HtmlRichEditTest, HeldLinesWaitNewestFirst) {
  CHtmlRichEdit log;
  log.AppendText("one\n");
  log.SetHold(true);
  log.AppendText("two\n");
  log.AppendText("three\n");
  EXPECT_EQ(log.toPlainText(), "one\n");
  EXPECT_EQ(log.PendingLines(), QStringList({"three\n", "two\n"}));
  // Ending the hold does not bring the held lines into the log, and neither does the next append;
  // a caller that wants them has to fetch them with PendingLines.
  log.SetHold(false);
  log.AppendText("four\n");
  EXPECT_EQ(log.toPlainText(), "one\nfour\n");
}

TEST(HtmlRichEditTest, AppendedMarkupStaysText) {
  CHtmlRichEdit log;
  log.AppendText("<b>bold?</b> <img src=x onerror=alert(1)>\n");
  EXPECT_EQ(log.toPlainText(), "<b>bold?</b> <img src=x onerror=alert(1)>\n");
  // Position 4 is the o of "bold?", which would be bold had the markup been read as HTML.
  EXPECT_FALSE(FormatAt(log, 4).font().bold());
}

TEST(HtmlRichEditTest, AppendUsesTheAppendColour) {
  CHtmlRichEdit log;
  // AppendFormat hands out the format itself, so changing it in place sets the colour of the lines
  // appended afterwards.
  log.AppendFormat().setForeground(QColor(200, 0, 0));
  log.AppendText("error\n");
  EXPECT_EQ(FormatAt(log, 0).foreground().color(), QColor(200, 0, 0));
}

TEST(HtmlRichEditTest, RecolouringPaintsTagsValuesAndComments) {
  CHtmlRichEdit edit;
  edit.setPlainText("<a href=\"x\">text</a>\n<!-- note -->");
  edit.RecolourAll();
  // Positions picked from the text: 0 opens the tag, 8 is the first quote, 12 the t of "text", 17
  // the slash of the end tag, and 23 lies in the comment, which starts at 21 behind the line
  // break.
  EXPECT_EQ(FormatAt(edit, 0).foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(FormatAt(edit, 8).foreground().color(), QColor(0, 128, 128));
  EXPECT_EQ(FormatAt(edit, 12).foreground().color(), QColor(Qt::black));
  EXPECT_EQ(FormatAt(edit, 17).foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(FormatAt(edit, 23).foreground().color(), QColor(0, 128, 0));
  // No RecolourAll follows, so the new colour at 0 shows that this call repaints the text already
  // there.
  edit.SetTagFormat(10, QColor(128, 0, 128), edit.font().family(), true);
  EXPECT_EQ(FormatAt(edit, 0).foreground().color(), QColor(128, 0, 128));
  edit.resize(400, 120);
  edit.show();
  WindowSnapshots::Save(&edit, "HtmlRichEdit");
}

// A comment or tag typed across lines is coloured as it is typed, the whole
// text's recolouring switched off. Each character of the text is expected
// as C (comment), T (tag), V (value) or x (text); "\n" is Enter.
TEST(HtmlRichEditTest, RangesTypedAcrossLinesAreColouredAsTyped) {
  // The opening "<!--" has to end up all C, although its first three characters are typed as a
  // tag: once the fourth completes it, the widget must go back and repaint them.
  const struct {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"<!-- a\nb c\nd -->\ne", "CCCCCC\nCCC\nCCCCC\nx"},
      {"<a\nhref=x>\ny", "TT\nTTTTTTT\nx"},
      {"<p title=\"x\">y", "TTTTTTTTTVVVTx"},
  };
  // A colour outside the four expected ones gives "?", which no case contains, so it fails the
  // comparison instead of passing for text.
  const auto kind = [](const QColor& colour) {
    if (colour == QColor(0, 128, 0)) return 'C';
    if (colour == QColor(0, 0, 255)) return 'T';
    if (colour == QColor(0, 128, 128)) return 'V';
    return colour == QColor(Qt::black) ? 'x' : '?';
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CHtmlRichEdit edit;
    edit.SetAutoRecolour(false, 0);
    edit.show();
    for (const QString& line : QString(c.typed).split('\n')) {
      // Enter goes before each line but the first, which is told by the still empty document. A
      // case that began with a blank line would lose its first break here.
      if (edit.document()->characterCount() > 1) QTest::keyClick(&edit, Qt::Key_Return);
      QTest::keyClicks(&edit, line);
      // Gives work queued by the key presses a chance to run before the next line is typed.
      QApplication::processEvents();
    }
    const QString text = edit.toPlainText();
    std::string seen;
    for (int i = 0; i < text.size(); ++i) seen += text[i] == '\n' ? '\n' : kind(FormatAt(edit, i).foreground().color());
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(HighlightRichEditTest, MarksWholeWordsAndClearsThem) {
  CHighlightRichEdit edit;
  edit.setPlainText("the cat sat\nconcatenate cat");
  edit.HighlightText("cat", false, true, QColor(0, 0, 255), QColor(0, 255, 0));
  // The whole words start at 4 and 24. The "cat" inside "concatenate" starts at 15 and must stay
  // plain.
  for (int position : {4, 24}) {
    EXPECT_TRUE(FormatAt(edit, position).font().bold()) << position;
    EXPECT_EQ(FormatAt(edit, position).foreground().color(), QColor(0, 0, 255)) << position;
    EXPECT_EQ(FormatAt(edit, position).background().color(), QColor(0, 255, 0)) << position;
  }
  EXPECT_FALSE(FormatAt(edit, 15).font().bold());
  // Highlighting leaves the last match selected, not the first.
  EXPECT_EQ(edit.textCursor().selectedText(), "cat");
  EXPECT_EQ(edit.textCursor().selectionStart(), 24);
  EXPECT_TRUE(edit.IsSelectionOneLine());
  edit.resize(300, 80);
  edit.show();
  WindowSnapshots::Save(&edit, "HighlightRichEdit");

  edit.ClearHighlight();
  EXPECT_FALSE(FormatAt(edit, 4).font().bold());
  EXPECT_EQ(FormatAt(edit, 4).foreground().color(), QColor(Qt::black));
  EXPECT_EQ(FormatAt(edit, 4).background().color(), QColor(Qt::white));
  // Clearing leaves the whole text selected, and as that crosses the line break, the one-line
  // check turns false.
  EXPECT_EQ(edit.textCursor().selectionEnd() - edit.textCursor().selectionStart(), Length(edit));
  EXPECT_FALSE(edit.IsSelectionOneLine());
  EXPECT_EQ(edit.GetText(), "the cat sat\nconcatenate cat");
}

TEST(HighlightRichEditTest, EqualColoursPaintRedOnYellow) {
  CHighlightRichEdit edit;
  edit.setPlainText("find me");
  // The match ignores case, so "ME" finds the "me" at 5.
  edit.HighlightText("ME", false, false, Qt::black, Qt::black);
  EXPECT_EQ(FormatAt(edit, 5).foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(FormatAt(edit, 5).background().color(), QColor(255, 246, 49));
}

}  // namespace
