/*
 * Checks the small controls mostly by what they draw: a widget is grabbed into a picture, and the
 * box around the pixels of one colour, or around those that differ from the background, tells
 * where something was painted. Pure calculations, such as the style bits, the group box places and
 * the menu position, are compared directly. Mouse and key events are sent straight to the widget
 * and handled before the call returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/BalloonPopup.h"
#include "ui/ColorEdit.h"
#include "ui/ContextMenu.h"
#include "ui/GroupBoxFrame.h"
#include "ui/Label.h"
#include "ui/LabelStyle.h"
#include "ui/LinkButton.h"
#include "ui/TipButton.h"
#include "ui/XPGroupBox.h"

namespace {

// The bounding box of the pixels of `ink` in a picture of the widget.
QRect InkBox(QWidget& widget, const QColor& ink) {
  // Colours must match exactly, so smoothed edges are not counted. Without a matching pixel the
  // box stays a null QRect, which the tests read as not drawn.
  QImage picture = widget.grab().toImage();
  QRect box;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (QColor(picture.pixel(x, y)) == ink) box |= QRect(x, y, 1, 1);
  return box;
}

// The bounding box of the pixels that differ from the top-left one: the text
// of a label, smoothed edges included.
QRect TextBox(QWidget& widget) {
  QImage picture = widget.grab().toImage();
  // The top-left pixel stands for the background, so this works as long as the text does not reach
  // that corner.
  const QRgb background = picture.pixel(0, 0);
  QRect box;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

TEST(LabelStyleTest, StyleBitsGiveWeightDecorationsAndPlace) {
  const Qt::Alignment left = Qt::AlignLeft, centre = Qt::AlignHCenter, right = Qt::AlignRight;
  const Qt::Alignment top = Qt::AlignTop, middle = Qt::AlignVCenter, bottom = Qt::AlignBottom;
  // Bit 0x001 makes the weight 900 instead of 400, and 0x002 to 0x010 switch italic, underline,
  // strike-out and smoothing. Without a place bit the text goes left and bottom. The last case,
  // 0x53F, sets the five look bits plus 0x020, 0x100 and 0x400: centred, and top because it wins
  // over the vertical centre.
  struct Case {
    int bits;
    int weight;
    bool italic, underline, strikeOut, antialiased;
    Qt::Alignment alignment;
  } cases[] = {
      {0x240, 400, false, false, false, false, left | bottom},  // the default: 0x040 and 0x200 do nothing
      {0x241, 900, false, false, false, false, left | bottom},  // the captions' bold look
      {0x000, 400, false, false, false, false, left | bottom},
      {0x002, 400, true, false, false, false, left | bottom},
      {0x004, 400, false, true, false, false, left | bottom},
      {0x008, 400, false, false, true, false, left | bottom},
      {0x010, 400, false, false, false, true, left | bottom},
      {0x020, 400, false, false, false, false, centre | bottom},
      {0x080, 400, false, false, false, false, right | bottom},
      {0x0A0, 400, false, false, false, false, centre | bottom},  // centre wins over right
      {0x100, 400, false, false, false, false, left | top},
      {0x400, 400, false, false, false, false, left | middle},
      {0x500, 400, false, false, false, false, left | top},  // top wins over vertical centre
      {0x53F, 900, true, true, true, true, centre | top},
  };
  for (const Case& c : cases) {
    LabelStyle style = LabelStyle::FromBits(c.bits);
    // The trace prints the bits in decimal: 0x241 appears as 577.
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(style.weight, c.weight);
    EXPECT_EQ(style.italic, c.italic);
    EXPECT_EQ(style.underline, c.underline);
    EXPECT_EQ(style.strikeOut, c.strikeOut);
    EXPECT_EQ(style.antialiased, c.antialiased);
    EXPECT_EQ(style.alignment, c.alignment);
  }
}

TEST(LabelTest, DefaultLabelDrawsItsTextAtTheBottomLeftAndCentredWhenAsked) {
  CLabel label("Name :");
  label.SetTextColor(QColor(255, 0, 0));
  label.resize(200, 60);
  QRect ink = TextBox(label);
  ASSERT_FALSE(ink.isEmpty());
  // The limits are loose because the exact place of the ink depends on the font: near the left
  // edge, and in the lowest quarter of the 60 pixels.
  EXPECT_LT(ink.left(), 10);
  EXPECT_GT(ink.bottom(), 45);

  label.setText("HHHH");  // drawn alike from both ends
  // Asks for centre and right together, where centre wins, plus the vertical centre: the middle of
  // a 200 x 60 label is about (100, 30).
  label.SetFontStyle(0x0A0 | 0x400);
  ink = TextBox(label);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_NEAR(ink.center().x(), 100, 6);
  EXPECT_NEAR(ink.center().y(), 30, 6);
}

TEST(LabelTest, BackgroundColourFillsTheLabelAndClicksAreReported) {
  CLabel label("Date :");
  label.resize(100, 20);
  label.SetBkColor(QColor(214, 223, 247));
  // The fill has to start in the very corner, with no border left in another colour.
  EXPECT_EQ(InkBox(label, QColor(214, 223, 247)).topLeft(), QPoint(0, 0));
  label.SetFont("DejaVu Sans", 12, 0x241);
  EXPECT_EQ(label.DrawingFont().pointSize(), 12);
  EXPECT_EQ(label.DrawingFont().weight(), QFont::Black);
  int clicks = 0;
  QObject::connect(&label, &CLabel::clicked, [&] { ++clicks; });
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The press alone counts as the click; no release is sent.
  QApplication::sendEvent(&label, &press);
  EXPECT_EQ(clicks, 1);
}

TEST(ColorEditTest, KeepsThePlainBackgroundUntilOneIsSet) {
  QLineEdit plain;
  CColorEdit edit(QColor(0, 0, 255), QColor(255, 255, 0));
  // The background given to the constructor is kept back, while the text colour applies at once.
  // SetBkColor is what puts a background to use.
  EXPECT_FALSE(edit.HasOwnBackground());
  EXPECT_EQ(edit.palette().color(QPalette::Base), plain.palette().color(QPalette::Base));
  EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(0, 0, 255));
  edit.SetBkColor(QColor(255, 255, 0));
  EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 255, 0));
  edit.ResetColors();
  // The reset goes to fixed white and black, not to the constructor's blue and not to the palette
  // of a plain edit.
  EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(Qt::black));
}

// A frame's top line runs through the middle of its caption: 1 + 14 / 2 = 8, and with no caption
// it stays at 1. The caption starts 10 pixels in, at 11. A window keeps the whole box, puts the
// caption 2 pixels inside at (3, 3), and its client part begins below that at 1 + 14 + 4 = 19. A
// plain frame has no client part, so that rectangle is null. Corners given as two points are
// inclusive.
TEST(GroupBoxFrameTest, FrameAndCaptionPlaces) {
  const QRect box(1, 1, 198, 98);  // a 200 x 100 box shrunk by a pixel
  struct Case {
    const char* label;
    bool window;
    QSize caption;
    QRect frame, client, captionBox;
  } cases[] = {
      {"frame", false, {60, 14}, QRect(QPoint(1, 8), QPoint(198, 98)), QRect(), QRect(11, 1, 60, 14)},
      {"frame without caption", false, {0, 0}, QRect(QPoint(1, 1), QPoint(198, 98)), QRect(), QRect(11, 1, 0, 0)},
      {"window", true, {60, 14}, box, QRect(QPoint(1, 19), QPoint(198, 98)), QRect(3, 3, 60, 14)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GroupBoxFrame frame = c.window ? GroupBoxFrame::Window(box, c.caption) : GroupBoxFrame::Frame(box, c.caption);
    EXPECT_EQ(frame.frame, c.frame);
    EXPECT_EQ(frame.client, c.client);
    EXPECT_EQ(frame.caption, c.captionBox);
  }
}

TEST(XPGroupBoxTest, KeepsItsFirstCaptionAndDrawsItInItsColours) {
  CXPGroupBox group("Industries");
  group.resize(200, 100);
  // The first back colour belongs to the caption and the second to the client part, which is
  // filled in style 1 but not in style 0.
  group.SetBoxStyle(0).SetBackColors(QColor(41, 100, 190), QColor(214, 223, 247)).SetCaptionColor(Qt::white);
  group.SetCaptionBold(true);
  QRect title = InkBox(group, QColor(41, 100, 190));
  EXPECT_EQ(group.Caption(), " Industries ");
  ASSERT_FALSE(title.isEmpty());
  // (11, 1) is the caption place GroupBoxFrame gives for a frame in a box shrunk by one pixel.
  EXPECT_EQ(title.left(), 11);
  EXPECT_EQ(title.top(), 1);
  EXPECT_TRUE(InkBox(group, QColor(214, 223, 247)).isEmpty());  // no client fill in frame style

  group.setTitle("Years");
  // Draws once more with the new title, to show that painting does not take it over. After the
  // first drawing SetCaption is the way to change the caption, and it too puts a space on both
  // sides.
  group.grab();
  EXPECT_EQ(group.Caption(), " Industries ");
  group.SetCaption("Years");
  EXPECT_EQ(group.Caption(), " Years ");

  group.SetBoxStyle(1);
  EXPECT_FALSE(InkBox(group, QColor(214, 223, 247)).isEmpty());
}

TEST(TipButtonTest, TooltipIsTheTipTextOrElseTheCaption) {
  CTipButton button("OK");
  // Each check draws the button first, so a tip that is set while painting is in place before it
  // is read.
  button.grab();
  EXPECT_EQ(button.toolTip(), "OK");
  button.setText("Apply");
  button.grab();
  EXPECT_EQ(button.toolTip(), "Apply");
  // From here the button's own tip wins over the caption "Apply".
  button.SetTooltip("Store the changes");
  button.grab();
  EXPECT_EQ(button.toolTip(), "Store the changes");
  EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST(LinkButtonTest, SetupUnderlinesSizesAndTips) {
  CLinkButton link("www.example.com/hirobe");
  link.Setup();
  EXPECT_TRUE(link.font().underline());
  EXPECT_EQ(link.toolTip(), "www.example.com/hirobe");
  // At least as wide as its text, so the link is not cut off.
  EXPECT_GE(link.width(), link.fontMetrics().horizontalAdvance(link.text()));
  int clicks = 0;
  QObject::connect(&link, &QPushButton::clicked, [&] { ++clicks; });
  link.click();
  EXPECT_EQ(clicks, 1);
}

TEST(LinkButtonTest, ADisabledLinkIsNotDrawnInTheLinkColour) {
  CLinkButton link("Edit a client ...");
  link.Setup();
  // Read from the palette rather than written out, as the link colour depends on the style and
  // theme.
  const QColor linkColour = link.palette().color(QPalette::Link);
  EXPECT_TRUE(InkBox(link, linkColour).isValid());
  link.setEnabled(false);
  EXPECT_FALSE(InkBox(link, linkColour).isValid());
}

TEST(BalloonPopupTest, PointsItsTailAtTheSpotAndClosesOnAClick) {
  BalloonPopup balloon;
  balloon.ShowAt(QPoint(300, 200), "Required field is empty!", "You should specify <b>Skill</b> field");
  EXPECT_TRUE(balloon.isVisible());
  EXPECT_EQ(balloon.Caption(), "Required field is empty!");
  EXPECT_EQ(balloon.Text(), "You should specify <b>Skill</b> field");  // shown as plain text
  EXPECT_EQ(balloon.Anchor(), QPoint(300, 200));
  // The top edge lies at the height of the spot, and the spot's x falls between the left and right
  // edges, so the balloon reaches past it on both sides.
  EXPECT_EQ(balloon.pos().y(), 200);
  EXPECT_LT(balloon.pos().x(), 300);
  EXPECT_GT(balloon.pos().x() + balloon.width(), 300);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 30), QPointF(5, 30), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&balloon, &press);
  EXPECT_FALSE(balloon.isVisible());
}

TEST(ContextMenuTest, OpensAtTheCursorOrInsideTheWindowForTheKeyboard) {
  const QPoint window(200, 150);
  EXPECT_EQ(CContextMenu::Position(QPoint(320, 240), window), QPoint(320, 240));
  EXPECT_EQ(CContextMenu::Position(QPoint(0, 0), window), QPoint(0, 0));
  // Both coordinates must be -1 to mean the keyboard; the menu then opens 5 pixels inside the
  // window, 200 + 5 and 150 + 5. A single -1, as in the next case, is a real place, which can
  // occur on a screen left of the main one.
  EXPECT_EQ(CContextMenu::Position(QPoint(-1, -1), window), QPoint(205, 155));
  EXPECT_EQ(CContextMenu::Position(QPoint(-1, 7), window), QPoint(-1, 7));
}

TEST(ContextMenuTest, TheChosenEntryTriggers) {
  QWidget window;
  window.move(100, 100);
  window.show();
  QMenu menu;
  QAction* copy = menu.addAction("Copy");
  menu.addAction("Paste");
  int copied = 0;
  QObject::connect(copy, &QAction::triggered, [&] { ++copied; });
  // Show returns after the menu has closed, so the key press is scheduled beforehand and runs
  // while the menu is open. The menu is the timer's context object, so the timer cannot fire once
  // the menu is gone.
  QTimer::singleShot(50, &menu, [&] {
    EXPECT_TRUE(menu.isVisible());
    // Enter triggers the active entry, so one has to be made active first.
    menu.setActiveAction(copy);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&menu, &enter);
  });
  // If Enter fails to close the menu, this ends the wait, and the test fails on the count instead
  // of hanging.
  QTimer::singleShot(5000, &menu, &QMenu::close);  // never left open
  CContextMenu::Show(&window, menu, CContextMenu::kNoCursor);
  EXPECT_EQ(copied, 1);
}
