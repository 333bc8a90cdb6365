#pragma once
// Finds the places where Qt would read text from data as markup instead of
// showing it: a label that is not plain text, a widget's tooltip or an item's
// tooltip (Qt::ToolTipRole), whose text holds one of the given pieces of
// markup as they are while Qt takes it for rich text. Hidden children of a
// window (the other tabs of a page) are looked at too.

#include <QStringList>
#include <string>
#include <vector>

class QWidget;

// In the window and its children, but for the windows among them. One line
// for each place: "<window> > <widget>: <text>".
std::vector<std::string> FindMarkupReadAsRichText(const QWidget& window, const QStringList& markup);
// In every shown top-level window, tooltips and message boxes included.
std::vector<std::string> FindMarkupReadAsRichText(const QStringList& markup);
