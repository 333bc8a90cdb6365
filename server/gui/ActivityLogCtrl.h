#pragma once
// CActivityLogCtrl: the server's activity pane. Lines are appended in their
// colour without moving what the user looks at: with automatic scrolling the
// view follows the newest line, without it the view and the user's selection
// stay put. The text is kept under its limit by dropping the oldest lines.
// Addresses in the text are links; a click opens only http, https and mailto
// addresses. A right click asks the view for its context menu.

#include <QColor>
#include <QTextBrowser>
#include <functional>

class CActivityLogCtrl : public QTextBrowser {
  Q_OBJECT

 public:
  // Hands an address to the desktop; false when it could not be opened.
  using LinkOpener = std::function<bool(const QUrl& address)>;

  explicit CActivityLogCtrl(QWidget* parent = nullptr);

  // Appends `text` (normally one line ending in a line feed) in `colour`, an
  // invalid colour for the pane's default. An empty text, or one ending in
  // CR LF, changes nothing.
  void AppendText(const QString& text, const QColor& colour = {});
  void Clear();
  void SetAutoScrollMode(bool autoScroll) { autoScroll_ = autoScroll; }
  bool AutoScrollMode() const { return autoScroll_; }
  // The most characters the pane holds; 0 means 130,000.
  void SetTextLimit(int limit);
  int TextLimit() const { return limit_; }
  void EnableUrlDetection(bool enable) { detectLinks_ = enable; }
  void SetDefaultFont(const QFont& font);
  // The pane's text length (line ends count one each).
  int TextLength() const;
  void SetLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }

 signals:
  void ContextMenuAsked(const QPoint& globalPosition);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void OnAnchorClicked(const QUrl& address);
  // Drops whole lines from the top until `incoming` more characters fit under the limit.
  void MakeRoom(int incoming);
  void Insert(const QString& text, const QColor& colour);

  int limit_ = 130000;
  bool autoScroll_ = true;
  bool detectLinks_ = false;
  int caretResets_ = 4;
  LinkOpener opener_;
};
