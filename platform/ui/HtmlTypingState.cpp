/*
 * Follows HTML typing one character at a time through three flags and a window of recent
 * characters. Type shifts the window first, then asks FormatAtEnd, and lets an open comment
 * override that answer.
 */
#include "ui/HtmlTypingState.h"

namespace {

constexpr QChar kEnter = u'\r';
constexpr QChar kBackspace = u'\b';

}  // namespace

HtmlTypingState::Step HtmlTypingState::Type(QChar typed, bool atEnd) {
  // Dropping one and adding one keeps the window at four characters, the length of "<!--".
  history_ = history_.mid(1) + typed;
  Step step;
  if (atEnd) step.format = FormatAtEnd(typed);
  if (history_ == QStringLiteral("<!--")) {
    inComment_ = true;
    step.commentOpened = true;
  }
  // The character that closes a comment is still part of it.
  if (inComment_ && atEnd) step.format = HtmlFormat::Comment;
  // inTag_ is cleared as well, because the comment's own "<" can have switched it on.
  if (inComment_ && history_.endsWith(QStringLiteral("-->"))) inComment_ = inTag_ = false;
  return step;
}

std::optional<HtmlFormat> HtmlTypingState::FormatAtEnd(QChar typed) {
  if (typed == u'"' && !inComment_) {
    inQuote_ = !inQuote_;
    return HtmlFormat::Value;
  }
  if ((typed == u'<' || typed == u'>') && !inQuote_ && !inComment_) {
    inTag_ = !inTag_;
    return HtmlFormat::Tag;
  }
  if (typed == kEnter || typed == kBackspace || typed == u'.') return std::nullopt;
  return Current();
}

HtmlFormat HtmlTypingState::Current() const {
  if (inComment_) return HtmlFormat::Comment;
  if (inQuote_) return HtmlFormat::Value;
  if (inTag_) return HtmlFormat::Tag;
  return HtmlFormat::Text;
}
