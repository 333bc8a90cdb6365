/*
 * Applies the spans TextHighlight computes to the document through a text cursor, and resets them
 * the same way. Marking only adds formats, so marks from an earlier word stay until ClearHighlight
 * runs.
 */
#include "ui/HighlightRichEdit.h"

#include <QTextCharFormat>
#include <QTextCursor>

#include "ui/TextHighlight.h"

CHighlightRichEdit::CHighlightRichEdit(QWidget* parent) : QTextEdit(parent) { setAcceptRichText(false); }

void CHighlightRichEdit::HighlightText(const QString& word, bool matchCase, bool wholeWord, const QColor& textColour,
                                       const QColor& backColour) {
  QTextCursor cursor = textCursor();
  for (const HighlightSpan& span :
       TextHighlight::Spans(toPlainText(), word, matchCase, wholeWord, textColour, backColour)) {
    // Formatting leaves the text unchanged, so offsets computed once before the loop stay valid
    // for each span.
    cursor.setPosition(span.start);
    cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setForeground(span.text);
    format.setBackground(span.back);
    // Merging sets just these three properties and keeps the others, such as the font family.
    cursor.mergeCharFormat(format);
    setTextCursor(cursor);
  }
}

void CHighlightRichEdit::ClearHighlight() {
  QTextCursor cursor = textCursor();
  cursor.select(QTextCursor::Document);
  QTextCharFormat format;
  format.setFontWeight(QFont::Normal);
  format.setForeground(Qt::black);
  format.setBackground(Qt::white);
  cursor.mergeCharFormat(format);
  setTextCursor(cursor);
}

bool CHighlightRichEdit::IsSelectionOneLine() const {
  const QTextCursor cursor = textCursor();
  return TextHighlight::IsSelectionOneLine(toPlainText(), cursor.selectionStart(), cursor.selectionEnd());
}
