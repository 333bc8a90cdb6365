/*
 * Prints a plain text in two steps: the dialog lets the user set up a printer, then the text is
 * cut into pages and drawn. Measuring and drawing share one painter, font and set of flags, so a
 * piece that was measured as fitting takes the same space on paper. A new page is asked for before
 * every page but the first, so no blank page follows the last one.
 */
#include "manager/controls/PrintText.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/controls/TextPages.h"

namespace {

constexpr int kFlags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextDontClip;

}  // namespace

void PrintText(const std::string& text) {
  QPrinter printer;
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintTextOn(printer, text);
}

int PrintTextOn(QPrinter& printer, const std::string& text) {
  printer.setDocName(QString::fromStdString(LoadResString(str::kAppTitle)));
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  QFont font(QApplication::font().family());
  font.setPointSize(10);
  font.setStyleHint(QFont::SansSerif);
  painter.setFont(font);
  const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  const QString all = QString::fromStdString(text);
  auto fits = [&](qsizetype from) {
    return [&painter, &all, page, from](std::size_t count) {
      // The measuring rectangle has the page's width but no height: the text wraps as it will on
      // paper, and the result grows downwards to the height it needs.
      QRect needed =
          painter.boundingRect(QRect(0, 0, page.width(), 0), kFlags, all.mid(from, static_cast<qsizetype>(count)));
      return needed.height() < page.height();
    };
  };
  int pages = 0;
  qsizetype at = 0;
  bool good = true;
  while (good && at < all.size()) {
    if (pages > 0) good = printer.newPage();
    if (!good) break;
    // Positions count QString units, not bytes of the std::string. The loop moves on only by this
    // count, so it relies on getting at least 1 while text is left.
    auto count = static_cast<qsizetype>(CTextPages::CountForPage(static_cast<std::size_t>(all.size() - at), fits(at)));
    painter.drawText(page, kFlags, all.mid(at, count));
    at += count;
    ++pages;
  }
  if (good)
    painter.end();
  else
    printer.abort();
  return pages;
}
