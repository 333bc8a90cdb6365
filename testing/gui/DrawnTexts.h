#pragma once
// The texts a widget draws and where: the widget and its children are painted
// into a device that keeps each text it is given instead of pixels, so a test
// can say which caption, time or subject lies in which part of a picture.

#include <QRectF>
#include <QString>
#include <vector>

class QWidget;

struct DrawnText {
  QString text;
  QRectF rect;  // in the widget's coordinates: from the text's top to its bottom
};

// Every text the widget draws when painted now, in the order drawn.
std::vector<DrawnText> DrawnTexts(QWidget& widget);
// The texts drawn inside the area (their centres in it), in the order drawn,
// joined by single spaces: the lines of a wrapped text read as one.
QString TextIn(const std::vector<DrawnText>& texts, const QRectF& area);
// Whether the area shows `text`: whole, or cut short with "…" after at
// least its first word.
bool ShowsText(const std::vector<DrawnText>& texts, const QRectF& area, const QString& text);
