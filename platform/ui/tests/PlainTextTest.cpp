// Text from outside shown as it is written: by a label made plain, by the
// labels and buttons of this library, by a tooltip and by a message box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QToolTip>
#include <functional>

#include "testing/gui/ModalScript.h"
#include "testing/gui/ShownToolTip.h"
#include "ui/Label.h"
#include "ui/LinkButton.h"
#include "ui/PlainText.h"
#include "ui/TipButton.h"

namespace {

// Texts Qt would take for rich text, and two it would not.
const QString kTexts[] = {
    "<b>bold</b>",     "<img src=\"/dev/zero\">",        "<a href=\"x\">link</a> & more",
    "5 &lt; 6",        "<i>first</i> line\nsecond line", "Save the file",
    "one\n<b>two</b>",  // Qt looks at the first line only
};

// The text as a user sees it where Qt shows it in the format: rich text rendered.
QString Shown(const QString& text, Qt::TextFormat format) {
  const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
  if (!rich) return text;
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

}  // namespace

TEST(PlainTextTest, LabelsAndToolTipsShowTheTextAsWritten) {
  for (const QString& text : kTexts) {
    SCOPED_TRACE(text.toStdString());
    QLabel label(text);
    MakePlain(&label);
    CLabel painted(text);
    for (const QLabel* shown : {static_cast<const QLabel*>(&label), static_cast<const QLabel*>(&painted)})
      EXPECT_EQ(Shown(shown->text(), shown->textFormat()).toStdString(), text.toStdString());

    QWidget owner;
    owner.show();
    QToolTip::showText(owner.mapToGlobal(QPoint(1, 1)), PlainToolTip(text), &owner);
    const QLabel* tip = ShownToolTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(Shown(tip->text(), tip->textFormat()).toStdString(), text.toStdString());
    QToolTip::hideText();

    CLinkButton link(text);
    link.Setup();
    CTipButton button(text);
    for (const QPushButton* shown : {static_cast<const QPushButton*>(&link), static_cast<const QPushButton*>(&button)})
      EXPECT_EQ(Shown(shown->toolTip(), Qt::AutoText).toStdString(), text.toStdString());
  }
  // A text Qt shows as it is keeps its tooltip as it was.
  EXPECT_EQ(PlainToolTip("Save the file"), "Save the file");
}

// The box shows its text as written, with the buttons asked for, the default
// the one given or else the first one of the accept role in the order of
// their codes (Yes and No have roles of their own), and gives back the button
// pressed.
TEST(PlainTextTest, MessageBoxShowsItsTextAsWrittenAndGivesTheButtonPressed) {
  using Box = QMessageBox;
  struct Case {
    Box::StandardButtons buttons;
    Box::StandardButton defaultButton;
    Box::StandardButton expectedDefault;
    Box::StandardButton pressed;
  } cases[] = {
      {Box::Ok, Box::NoButton, Box::Ok, Box::Ok},
      {Box::Ok | Box::Cancel, Box::NoButton, Box::Ok, Box::Cancel},
      {Box::Save | Box::Open, Box::NoButton, Box::Save, Box::Open},
      {Box::Yes | Box::No, Box::NoButton, Box::NoButton, Box::No},
      {Box::Yes | Box::No | Box::Cancel, Box::NoButton, Box::NoButton, Box::Cancel},
      {Box::Yes | Box::No, Box::No, Box::No, Box::Yes},
      {Box::Ok | Box::Cancel, Box::Cancel, Box::Cancel, Box::Ok},
  };
  const QString text = "Remove '<b>bold</b> <img src=\"/dev/zero\">'?";
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    QString shown;
    Box::StandardButton defaultButton = Box::NoButton;
    ModalScript script([&](QWidget& modal) {
      auto* box = qobject_cast<Box*>(&modal);
      ASSERT_TRUE(box);
      shown = Shown(box->text(), box->textFormat());
      defaultButton = box->standardButton(box->defaultButton());
      EXPECT_EQ(box->standardButtons(), c.buttons);
      box->button(c.pressed)->click();
    });
    EXPECT_EQ(ShowPlainBox(nullptr, Box::Question, "Hirobe", text, c.buttons, c.defaultButton), c.pressed);
    EXPECT_EQ(shown.toStdString(), text.toStdString());
    EXPECT_EQ(defaultButton, c.expectedDefault);
  }
}
