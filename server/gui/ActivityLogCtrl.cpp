/*
 * Takes coloured lines into a text document of bounded length and turns the addresses in them into
 * anchors. An append goes from AppendText to Insert, which first has MakeRoom drop old lines and
 * then writes plain and link pieces at the end; AppendText then sets the scroll position. Clicks
 * on anchors come back through OnAnchorClicked, which tests the address again before the opener
 * gets it.
 */
#include "server/gui/ActivityLogCtrl.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

#include "server/gui/ActivityLinks.h"

CActivityLogCtrl::CActivityLogCtrl(QWidget* parent) : QTextBrowser(parent) {
  setObjectName("activityLog");
  setReadOnly(true);
  setUndoRedoEnabled(false);
  // With both switches off the browser neither loads a clicked address into the pane nor opens it
  // itself; anchorClicked is the one way out.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse);
  opener_ = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
  connect(this, &QTextBrowser::anchorClicked, this, &CActivityLogCtrl::OnAnchorClicked);
}

void CActivityLogCtrl::SetTextLimit(int limit) { limit_ = limit > 0 ? limit : 130000; }

void CActivityLogCtrl::SetDefaultFont(const QFont& font) { document()->setDefaultFont(font); }

// The document counts its final paragraph separator as a character, so an empty pane would give 1
// without the subtraction.
int CActivityLogCtrl::TextLength() const { return document()->characterCount() - 1; }

void CActivityLogCtrl::Clear() {
  clear();
  // clear() leaves the last link's format on the empty document.
  setCurrentCharFormat(QTextCharFormat());
}

void CActivityLogCtrl::AppendText(const QString& text, const QColor& colour) {
  if (text.isEmpty() || text.endsWith("\r\n")) return;
  QScrollBar* bar = verticalScrollBar();
  // Read before the insertion, which can change the scroll bar's range and value.
  const int firstVisible = bar->value();
  Insert(text, colour);
  if (autoScroll_)
    bar->setValue(bar->maximum());
  else
    bar->setValue(firstVisible);
  // The first four accepted appends use up this count, even when a selection keeps the caret where
  // it is.
  if (caretResets_ > 0) {
    --caretResets_;
    QTextCursor start = textCursor();
    if (!start.hasSelection()) {
      start.movePosition(QTextCursor::Start);
      setTextCursor(start);
    }
  }
}

void CActivityLogCtrl::MakeRoom(int incoming) {
  QTextCursor cursor(document());
  // With a limit of 100, 90 characters held and 12 coming, 102 is too many; dropping a first line
  // of 10 leaves 80, and 92 fits. The test for an empty pane ends the loop when nothing is left to
  // drop.
  while (TextLength() > 0 && TextLength() + incoming >= limit_) {
    cursor.movePosition(QTextCursor::Start);
    // The first line with its line end; the last line of the text has none.
    if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor))
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
}

void CActivityLogCtrl::Insert(const QString& text, const QColor& colour) {
  // What the pane cannot hold at all is cut, as the control accepts only up to its limit.
  const QString accepted = text.left(limit_ - 1);
  MakeRoom(static_cast<int>(accepted.size()));

  QTextCharFormat format;
  if (colour.isValid()) format.setForeground(colour);
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  qsizetype done = 0;
  const std::vector<LinkRange> links = detectLinks_ ? FindLinks(accepted) : std::vector<LinkRange>{};
  for (const LinkRange& link : links) {
    // For a link at 4 of length 9, characters 0 to 3 go in plain, the link follows and done
    // becomes 13, where the next plain piece starts.
    cursor.insertText(accepted.mid(done, link.start - done), format);
    QTextCharFormat linkFormat = format;
    linkFormat.setAnchor(true);
    linkFormat.setAnchorHref(link.address);
    linkFormat.setFontUnderline(true);
    cursor.insertText(accepted.mid(link.start, link.length), linkFormat);
    done = link.start + link.length;
  }
  cursor.insertText(accepted.mid(done), format);
  cursor.endEditBlock();
}

void CActivityLogCtrl::OnAnchorClicked(const QUrl& address) {
  // A link whose address is not one of the allowed kinds, or that the desktop cannot open, is ignored.
  const QString text = address.toString(QUrl::FullyEncoded);
  // The opener can be set to an empty function, and calling that would throw.
  if (IsOpenableLink(text) && opener_) opener_(QUrl(text, QUrl::StrictMode));
}

void CActivityLogCtrl::contextMenuEvent(QContextMenuEvent* event) {
  emit ContextMenuAsked(event->globalPos());
  event->accept();
}
