#pragma once
// A text edit that marks every occurrence of a word in bold with a text and a
// back colour, and takes the marks off again. The text is set as plain text.

#include <QColor>
#include <QString>
#include <QTextEdit>

class CHighlightRichEdit : public QTextEdit {
  Q_OBJECT

 public:
  explicit CHighlightRichEdit(QWidget* parent = nullptr);

  // Marks every counted occurrence (see TextHighlight::Spans); the last one
  // stays selected.
  void HighlightText(const QString& word, bool matchCase, bool wholeWord, const QColor& textColour,
                     const QColor& backColour);
  // Black on white and not bold for the whole text, which stays selected.
  void ClearHighlight();
  bool IsSelectionOneLine() const;
  QString GetText() const { return toPlainText(); }
};
