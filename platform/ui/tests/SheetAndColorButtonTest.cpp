/*
 * Checks two controls that can be changed both by the user and by the program: a sheet of pages
 * with a navigation list, and a button that picks a colour. The tests go both ways, since the list
 * and the sheet must agree whichever was set, while the button may signal a pick by the user only.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidgetAction>

#include "testing/gui/ModalScript.h"
#include "ui/ColorButton.h"
#include "ui/NavigationSheet.h"

namespace {

TEST(NavigationSheetTest, TheBarPicksThePageAndTheSheetRemembersWhatWasShown) {
  NavigationSheet sheet("Setup");
  for (const char* title : {"One", "Two", "Three"}) sheet.AddPage(new QLabel(title), QIcon(), title);
  EXPECT_EQ(sheet.windowTitle(), "Setup");
  EXPECT_EQ(sheet.PageCount(), 3);
  // The first page is active and counts as shown without having been picked.
  EXPECT_EQ(sheet.ActivePage(), 0);
  EXPECT_TRUE(sheet.WasShown(0));
  EXPECT_FALSE(sheet.WasShown(2));

  // The list is found by its object name, so renaming it in the sheet breaks this lookup.
  auto* bar = sheet.findChild<QListWidget*>("navigation");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->width(), 120);
  bar->setCurrentRow(2);
  EXPECT_EQ(sheet.ActivePage(), 2);
  EXPECT_TRUE(sheet.WasShown(2));
  EXPECT_FALSE(sheet.WasShown(1));
  sheet.SetActivePage(1);
  EXPECT_EQ(bar->currentRow(), 1);
  sheet.SetActivePage(7);  // no such page: nothing changes
  EXPECT_EQ(sheet.ActivePage(), 1);
  EXPECT_FALSE(sheet.WasShown(7));
}

TEST(ColorButtonTest, ThePaletteAndMorePickAColour) {
  ColorButton button("Key Text Picker");
  QSignalSpy chosen(&button, &ColorButton::ColorChosen);
  EXPECT_EQ(ColorButton::Palette().size(), 40);
  button.SetColor(QColor(1, 2, 3));
  EXPECT_EQ(button.Color(), QColor(1, 2, 3));
  EXPECT_EQ(chosen.count(), 0);  // set by the program: no pick

  // The sixth cell of the palette.
  const auto cells = button.menu()->findChildren<QPushButton*>();
  // The cells must come in the palette's order, as cell 5 is compared with palette entry 5 below.
  ASSERT_EQ(cells.size(), 40);
  cells[5]->click();
  EXPECT_EQ(button.Color(), ColorButton::Palette()[5]);
  ASSERT_EQ(chosen.count(), 1);
  // takeFirst also removes the record, so the count at the end starts from zero again and covers
  // the dialog rounds alone.
  EXPECT_EQ(chosen.takeFirst().at(0).value<QColor>(), ColorButton::Palette()[5]);

  // "More" opens the colour dialog; its colour is taken, a cancel keeps the old one.
  QAction* more = button.menu()->actions().last();
  EXPECT_EQ(more->text(), "More");
  for (bool accept : {true, false}) {
    // Set up before the trigger, which returns after the dialog has closed.
    ModalScript script([accept](QWidget& modal) {
      auto* dialog = qobject_cast<QColorDialog*>(&modal);
      ASSERT_NE(dialog, nullptr);
      // Set in both rounds, so the cancelled one shows that a colour merely selected in the dialog
      // is not taken.
      dialog->setCurrentColor(QColor(9, 8, 7));
      accept ? dialog->accept() : dialog->reject();
    });
    // Back to white, or the colour accepted in the first round would hide what the cancel does.
    button.SetColor(Qt::white);
    more->trigger();
    EXPECT_EQ(button.Color(), accept ? QColor(9, 8, 7) : QColor(Qt::white));
  }
  EXPECT_EQ(chosen.count(), 1);
}

}  // namespace
