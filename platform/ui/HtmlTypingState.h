#pragma once
// The typing states of the HTML edit: whether the caret stands in a quoted
// value, a tag or a comment, taken from the characters typed, and so the
// format the next character typed at the end of the text takes.

#include <QChar>
#include <QString>
#include <optional>

#include "ui/HtmlColouring.h"

class HtmlTypingState {
 public:
  struct Step {
    // The format the character is typed in; none: the format stays as it is
    // (inside the text, or Enter, Backspace and ".").
    std::optional<HtmlFormat> format;
    // The character completed "<!--": the three before it join the comment.
    bool commentOpened = false;
  };

  // Takes a character typed; `atEnd`: the caret stands at the end of the text.
  Step Type(QChar typed, bool atEnd);
  // The format of the states as they stand: comment, value, tag or text.
  HtmlFormat Current() const;

 private:
  std::optional<HtmlFormat> FormatAtEnd(QChar typed);

  QString history_ = QStringLiteral("    ");
  bool inQuote_ = false;
  bool inTag_ = false;
  bool inComment_ = false;
};
