/*
 * Paints a widget into a device without pixels and reads back the texts as strings with
 * rectangles. QWidget::render drives a QPainter, which asks the device for its metrics and hands
 * each text run to the engine, where it is stored under the transform last reported. The search
 * functions work on that list alone and place a text by the centre of its rectangle, so one that
 * sticks out a little still counts as inside.
 */
#include "testing/gui/DrawnTexts.h"

#include <QImage>
#include <QLine>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QStringList>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

namespace {

// Keeps the text items with their place; everything else is dropped.
class TextEngine : public QPaintEngine {
 public:
  TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    // The transform arrives only when it has changed, so it is kept for the text items that
    // follow.
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }
  // Shapes and pictures leave no text: nothing of them is kept (the base's
  // fallbacks would call one another).
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawEllipse(const QRect&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawPoints(const QPoint*, int) override {}
  void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
    // Qt gives the baseline, not the top: with a baseline at y 20, ascent 12 and descent 3, the
    // box runs from 8 to 23.
    const QRectF box(baseline.x(), baseline.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    texts.push_back({item.text(), transform_.mapRect(box)});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<DrawnText> texts;

 private:
  QTransform transform_;
};

class TextDevice : public QPaintDevice {
 public:
  explicit TextDevice(const QWidget& widget) : size_(widget.size()), dpi_(widget.logicalDpiX()) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<DrawnText> Texts() const { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return dpi_;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 0x7fffffff;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      case PdmWidthMM:
        // Pixels to millimetres at 25.4 mm an inch, in whole numbers: 960 pixels at 96 dpi give
        // 254. Multiplying first keeps the precision.
        return size_.width() * 254 / 10 / dpi_;
      case PdmHeightMM:
        return size_.height() * 254 / 10 / dpi_;
      default:
        return 0;
    }
  }

 private:
  QSize size_;
  int dpi_;
  // Mutable because paintEngine() is const yet must return an engine that can be written to.
  mutable TextEngine engine_;
};

}  // namespace

std::vector<DrawnText> DrawnTexts(QWidget& widget) {
  TextDevice device(widget);
  widget.render(&device);
  return device.Texts();
}

QString TextIn(const std::vector<DrawnText>& texts, const QRectF& area) {
  QStringList inside;
  for (const DrawnText& text : texts)
    if (area.contains(text.rect.center())) inside << text.text;
  return inside.join(' ').simplified();
}

bool ShowsText(const std::vector<DrawnText>& texts, const QRectF& area, const QString& text) {
  // Every string contains the empty one, so without this an empty text would count as shown
  // anywhere.
  if (text.isEmpty()) return false;
  if (TextIn(texts, area).contains(text)) return true;
  const QString ellipsis(QChar(0x2026));
  // The shortest stem accepted below; a shorter cut such as "We…" for "Weekly report" proves too
  // little.
  const qsizetype firstWord = text.section(' ', 0, 0).size();
  for (const DrawnText& drawn : texts) {
    const QString shown = drawn.text.simplified();
    if (!area.contains(drawn.rect.center()) || !shown.endsWith(ellipsis)) continue;
    const QString stem = shown.chopped(1).trimmed();
    // The elided text may follow a time drawn in the same run.
    const QStringList words = stem.split(' ', Qt::SkipEmptyParts);
    // Tries the stem from each word on: "10:30 Weekly rep" is no start of "Weekly report", but
    // from its second word "Weekly rep" is, and its 10 characters cover the 6 of "Weekly".
    for (qsizetype i = 0; i < words.size(); ++i) {
      const QString start = words.mid(i).join(' ');
      if (start.size() >= firstWord && text.startsWith(start)) return true;
    }
  }
  return false;
}
