#include "ui/HtmlRichEdit.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
  const int lengthBefore = document()->characterCount() - 1;
  recolouring_ = true;  // appended lines keep the append format
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(line, appendFormat_);
  if (const int cut = BoundedLog::CharsToCut(lengthBefore); cut > 0) {
    cursor.setPosition(0);
    cursor.setPosition(cut, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  recolouring_ = false;
  cursor.movePosition(QTextCursor::End);
  setTextCursor(cursor);
  ensureCursorVisible();
  if (focused && focused != QApplication::focusWidget()) focused->setFocus();
}

void CHtmlRichEdit::SetTagFormat(int points, const QColor& colour, const QString& face, bool recolour) {
  SetTagFormat(MakeFormat(points, colour, face), recolour);
}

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
  if (on)
    recolourTimer_.start(intervalMs);
  else
    recolourTimer_.stop();
}

bool CHtmlRichEdit::Load(const QString& path) {
  if (path.isEmpty()) return false;
  QFile file(path);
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
    cursor.setCharFormat(Format(span.format));
  }
  cursor.endEditBlock();
  recolouring_ = false;
}

void CHtmlRichEdit::RecolourAll() {
  const int firstVisible = verticalScrollBar()->value();
  ApplySpans(HtmlColouring::TextSpans(toPlainText()));
  verticalScrollBar()->setValue(firstVisible);
}

void CHtmlRichEdit::OnContentsChange(int /*position*/, int removed, int added) {
  if (recolouring_ || (removed == 0 && added == 0)) return;
  // Typing recolours the caret's line and the one before it at once; ranges
  // that span lines are settled by the next whole-text recolouring.
  QMetaObject::invokeMethod(this, &CHtmlRichEdit::RecolourCaretLines, Qt::QueuedConnection);
}

void CHtmlRichEdit::RecolourCaretLines() {
  const QTextBlock caretBlock = textCursor().block();
  std::vector<HtmlSpan> spans;
  for (const QTextBlock& block : {caretBlock.previous(), caretBlock}) {
    if (!block.isValid()) continue;
    const auto lineSpans = HtmlColouring::LineSpans(block.text(), block.position());
    spans.insert(spans.end(), lineSpans.begin(), lineSpans.end());
  }
  ApplySpans(spans);
  setCurrentCharFormat(textFormat_);
}
