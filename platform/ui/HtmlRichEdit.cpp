/*
 * Colours HTML by laying character formats over a plain text document. Each key passes through
 * HtmlTypingState, which picks the format before the base class inserts the character; the
 * resulting change then queues a recolouring of the caret's line and the one before it, and a
 * timer repeats the whole text. Code that changes formats or appends text raises recolouring_
 * meanwhile, so that OnContentsChange ignores the edit's own work. Spans are offsets into
 * toPlainText, which match document positions.
 */
#include "ui/HtmlRichEdit.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "ui/BoundedLog.h"

namespace {

constexpr int kFormatPoints = 8;
constexpr int kAppendPixels = 12;
constexpr int kDefaultRecolourMs = 10000;

}  // namespace

CHtmlRichEdit::CHtmlRichEdit(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  const QString face = QApplication::font().family();
  appendFormat_.setFontFamilies({face});
  appendFormat_.setFontPointSize(0);
  appendFormat_.setProperty(QTextFormat::FontPixelSize, kAppendPixels);
  appendFormat_.setForeground(Qt::black);
  appendFormat_.setFontWeight(QFont::Normal);
  appendFormat_.setFontItalic(false);
  appendFormat_.setFontUnderline(false);
  appendFormat_.setFontStrikeOut(false);
  tagFormat_ = MakeFormat(kFormatPoints, QColor(0, 0, 255), face);
  textFormat_ = MakeFormat(kFormatPoints, Qt::black, face);
  valueFormat_ = MakeFormat(kFormatPoints, QColor(0, 128, 128), face);
  commentFormat_ = MakeFormat(kFormatPoints, QColor(0, 128, 0), face);
  setCurrentCharFormat(textFormat_);
  // contentsChange also fires for pure format changes, so without the recolouring_ flag each
  // recolouring would queue another one.
  connect(document(), &QTextDocument::contentsChange, this, &CHtmlRichEdit::OnContentsChange);
  connect(&recolourTimer_, &QTimer::timeout, this, &CHtmlRichEdit::RecolourAll);
  SetAutoRecolour(true, kDefaultRecolourMs);
}

QTextCharFormat CHtmlRichEdit::MakeFormat(int points, const QColor& colour, const QString& face) {
  QTextCharFormat format;
  format.setFontPointSize(points);
  format.setForeground(colour);
  format.setFontFamilies({face});
  return format;
}

void CHtmlRichEdit::AppendText(const QString& line) {
  if (hold_)
    pending_.prepend(line);
  else
    AppendNow(line);
}

void CHtmlRichEdit::AppendNow(const QString& line) {
  QPointer<QWidget> focused = QApplication::focusWidget();
  // characterCount includes the final paragraph separator, hence the minus one. The length is
  // taken before the insertion, so the new line does not count towards the cut.
  const int lengthBefore = document()->characterCount() - 1;
  recolouring_ = true;  // appended lines keep the append format
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(line, appendFormat_);
  if (const int cut = BoundedLog::CharsToCut(lengthBefore); cut > 0) {
    // The cut is taken from the start of the document, where the oldest lines are.
    cursor.setPosition(0);
    cursor.setPosition(cut, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  recolouring_ = false;
  cursor.movePosition(QTextCursor::End);
  setTextCursor(cursor);
  ensureCursorVisible();
  // The QPointer turns null if the widget was destroyed in between, so focus goes back only to a
  // living widget that lost it.
  if (focused && focused != QApplication::focusWidget()) focused->setFocus();
}

void CHtmlRichEdit::SetTagFormat(int points, const QColor& colour, const QString& face, bool recolour) {
  SetTagFormat(MakeFormat(points, colour, face), recolour);
}

// With recolour false, text already coloured keeps its old look until the next recolouring, so
// several formats can be changed for the price of one pass.
void CHtmlRichEdit::SetTagFormat(const QTextCharFormat& format, bool recolour) {
  tagFormat_ = format;
  if (recolour) RecolourAll();
}

void CHtmlRichEdit::SetValueFormat(int points, const QColor& colour, const QString& face, bool recolour) {
  SetValueFormat(MakeFormat(points, colour, face), recolour);
}

void CHtmlRichEdit::SetValueFormat(const QTextCharFormat& format, bool recolour) {
  valueFormat_ = format;
  if (recolour) RecolourAll();
}

void CHtmlRichEdit::SetCommentFormat(int points, const QColor& colour, const QString& face, bool recolour) {
  SetCommentFormat(MakeFormat(points, colour, face), recolour);
}

void CHtmlRichEdit::SetCommentFormat(const QTextCharFormat& format, bool recolour) {
  commentFormat_ = format;
  if (recolour) RecolourAll();
}

const QTextCharFormat& CHtmlRichEdit::Format(HtmlFormat which) const {
  switch (which) {
    case HtmlFormat::Tag:
      return tagFormat_;
    case HtmlFormat::Value:
      return valueFormat_;
    case HtmlFormat::Comment:
      return commentFormat_;
    case HtmlFormat::Text:
      break;
  }
  return textFormat_;
}

void CHtmlRichEdit::SetAutoRecolour(bool on, int intervalMs) {
  // Starting a running timer restarts it with the new interval.
  if (on)
    recolourTimer_.start(intervalMs);
  else
    recolourTimer_.stop();
}

bool CHtmlRichEdit::Load(const QString& path) {
  if (path.isEmpty()) return false;
  QFile file(path);
  // A failed open returns before setPlainText, so the current text survives.
  if (!file.open(QIODevice::ReadOnly)) return false;
  setPlainText(QString::fromUtf8(file.readAll()));
  RecolourAll();
  return true;
}

void CHtmlRichEdit::ApplySpans(const std::vector<HtmlSpan>& spans) {
  recolouring_ = true;
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  for (const HtmlSpan& span : spans) {
    cursor.setPosition(span.start);
    cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
    // setCharFormat replaces the whole format instead of merging, so where spans overlap nothing
    // of the earlier one remains.
    cursor.setCharFormat(Format(span.format));
  }
  // The document reports the grouped change when the block ends, so recolouring_ may be cleared
  // only after this.
  cursor.endEditBlock();
  recolouring_ = false;
}

void CHtmlRichEdit::RecolourAll() {
  // Applying formats can change line heights and shift the view, so the scroll position is put
  // back afterwards.
  const int firstVisible = verticalScrollBar()->value();
  ApplySpans(HtmlColouring::TextSpans(toPlainText()));
  verticalScrollBar()->setValue(firstVisible);
}

void CHtmlRichEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Keys without a single character and Ctrl or Alt combinations bypass the typing states and go
  // straight to the base class.
  if (typed.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // A text of 5 characters has a count of 6, so the end is position 5. A selection reaching the
    // end counts too, since typing replaces it.
    const bool atEnd = textCursor().selectionEnd() >= document()->characterCount() - 1;
    const HtmlTypingState::Step step = typing_.Type(typed.front(), atEnd);
    if (step.format) setCurrentCharFormat(Format(*step.format));
    // The fourth character is not inserted yet, so the three before the caret are "<!-".
    if (step.commentOpened) ColourBeforeCaret(3, commentFormat_);
  }
  QTextEdit::keyPressEvent(event);
}

void CHtmlRichEdit::ColourBeforeCaret(int count, const QTextCharFormat& format) {
  const int caret = textCursor().position();
  recolouring_ = true;
  QTextCursor cursor(document());
  cursor.setPosition(std::max(0, caret - count));
  cursor.setPosition(caret, QTextCursor::KeepAnchor);
  cursor.setCharFormat(format);
  recolouring_ = false;
}

void CHtmlRichEdit::OnContentsChange(int /*position*/, int removed, int added) {
  // Queued, so the formats are applied from the event loop once the current edit is finished.
  if (recolouring_ || (removed == 0 && added == 0)) return;
  // Typing recolours the caret's line and the one before it at once.
  QMetaObject::invokeMethod(this, &CHtmlRichEdit::RecolourCaretLines, Qt::QueuedConnection);
}

// The two lines are coloured with the ranges the lines above leave open, so
// that a tag or comment typed across lines is coloured as it is typed.
void CHtmlRichEdit::RecolourCaretLines() {
  const QTextBlock caretBlock = textCursor().block();
  // The first line has no predecessor, so the range then starts at the caret's own line.
  const QTextBlock first = caretBlock.previous().isValid() ? caretBlock.previous() : caretBlock;
  const int from = first.position();
  // A block's length includes its separator, which is left out: for "ab" and "cde", 3 + 4 - 1 = 6.
  const int to = caretBlock.position() + caretBlock.length() - 1;
  ApplySpans(HtmlColouring::SpansBetween(toPlainText(), from, to));
  // The next character would otherwise follow the format next to the caret instead of the typing
  // states.
  setCurrentCharFormat(Format(typing_.Current()));
}
