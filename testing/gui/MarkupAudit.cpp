/*
 * Walks a window's widgets and the items of its views, and passes each label text and tooltip to
 * one check that compares it with the given markup. Findings gather in the Audit object, so one
 * object can go over several windows and return a single list.
 */
#include "testing/gui/MarkupAudit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>

namespace {

QString NameOf(const QObject& object) {
  return object.objectName().isEmpty() ? QString(object.metaObject()->className()) : object.objectName();
}

class Audit {
 public:
  explicit Audit(const QStringList& markup) : markup_(markup) {}

  void Window(const QWidget& window) {
    window_ = NameOf(window);
    Widget(window);
    // A window among the children (a box the window owns) is looked at as a window of its own.
    for (const QWidget* child : window.findChildren<QWidget*>())
      if (child->window() == &window) Widget(*child);
  }

  std::vector<std::string> findings;

 private:
  void Widget(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) Check(widget, label->text(), label->textFormat());
    Check(widget, widget.toolTip(), Qt::AutoText);
    const auto* view = qobject_cast<const QAbstractItemView*>(&widget);
    // A header view shares the model of its table or tree; going through it too would report the
    // same items twice.
    if (view && view->model() && !qobject_cast<const QHeaderView*>(view)) Items(widget, *view->model(), {});
  }

  void Items(const QWidget& view, const QAbstractItemModel& model, const QModelIndex& parent) {
    for (int row = 0; row < model.rowCount(parent); ++row)
      for (int column = 0; column < model.columnCount(parent); ++column) {
        const QModelIndex index = model.index(row, column, parent);
        Check(view, model.data(index, Qt::ToolTipRole).toString(), Qt::AutoText);
        // Child rows hang under column 0 by convention, so only that column is descended into.
        if (column == 0 && model.hasChildren(index)) Items(view, model, index);
      }
  }

  void Check(const QWidget& where, const QString& text, Qt::TextFormat format) {
    // AutoText leaves the choice to Qt, so the same guess is asked for here; PlainText never
    // counts as rich.
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich) return;
    for (const QString& piece : markup_)
      if (text.contains(piece)) {
        // All three go into one arg call, so that a "%1" inside the text is not replaced in turn.
        findings.push_back(QString("%1 > %2: %3").arg(window_, NameOf(where), text).toStdString());
        // One finding for a text, even when it holds several of the pieces.
        return;
      }
  }

  QStringList markup_;
  QString window_;
};

}  // namespace

std::vector<std::string> FindMarkupReadAsRichText(const QWidget& window, const QStringList& markup) {
  Audit audit(markup);
  audit.Window(window);
  return audit.findings;
}

std::vector<std::string> FindMarkupReadAsRichText(const QStringList& markup) {
  Audit audit(markup);
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) audit.Window(*window);
  return audit.findings;
}
