#pragma once
// A text edit that colours HTML as it is typed or loaded (tags, quoted values,
// comments, plain text) and can serve as a log window: lines are appended at
// the end, held back while appends are on hold, and the text stays bounded.
// Appended and loaded text is always plain text: nothing from outside is ever
// read as HTML.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTimer>

#include "ui/HtmlColouring.h"
#include "ui/HtmlTypingState.h"

class CHtmlRichEdit : public QTextEdit {
  Q_OBJECT

 public:
  explicit CHtmlRichEdit(QWidget* parent = nullptr);

  // Appends `line` as given (the caller adds its line end), or, while appends
  // are on hold, puts it at the head of the pending lines.
  void AppendText(const QString& line);
  // Appends at once: caret to the end, the append format, and past
  // BoundedLog::kLimit characters the first BoundedLog::kCut go; the caret is
  // scrolled into view and the focus stays where it was.
  void AppendNow(const QString& line);

  void SetHold(bool hold) { hold_ = hold; }
  bool IsHeld() const { return hold_; }
  // Lines held back, newest first; they stay until the user of the edit takes them.
  QStringList& PendingLines() { return pending_; }

  QTextCharFormat& AppendFormat() { return appendFormat_; }
  void SetTagFormat(int points, const QColor& colour, const QString& face, bool recolour);
  void SetTagFormat(const QTextCharFormat& format, bool recolour);
  void SetValueFormat(int points, const QColor& colour, const QString& face, bool recolour);
  void SetValueFormat(const QTextCharFormat& format, bool recolour);
  void SetCommentFormat(int points, const QColor& colour, const QString& face, bool recolour);
  void SetCommentFormat(const QTextCharFormat& format, bool recolour);
  const QTextCharFormat& Format(HtmlFormat which) const;

  // Recolours the whole text every `intervalMs` while on.
  void SetAutoRecolour(bool on, int intervalMs);
  // Reads the file as plain text and colours it; false when it cannot be read.
  bool Load(const QString& path);
  void RecolourAll();

 protected:
  // A character typed at the end of the text takes the format of the typing
  // states (value, tag, comment or text).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnContentsChange(int position, int removed, int added);
  void RecolourCaretLines();
  // Gives the `count` characters before the caret `format`.
  void ColourBeforeCaret(int count, const QTextCharFormat& format);
  void ApplySpans(const std::vector<HtmlSpan>& spans);
  static QTextCharFormat MakeFormat(int points, const QColor& colour, const QString& face);

  QStringList pending_;
  bool hold_ = false;
  bool recolouring_ = false;
  HtmlTypingState typing_;
  QTextCharFormat appendFormat_;
  QTextCharFormat tagFormat_;
  QTextCharFormat textFormat_;
  QTextCharFormat valueFormat_;
  QTextCharFormat commentFormat_;
  QTimer recolourTimer_;
};
