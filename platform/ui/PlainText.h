#pragma once
// Text that comes from outside the program (names, subjects, file names,
// error texts) is shown as it is written. Qt takes a label's text, a tooltip
// or a message box's text for rich text when it merely looks like HTML: a tag
// in a name would be drawn, and an <img> in it would make Qt read whatever
// file it names.

#include <QMessageBox>
#include <QString>

class QLabel;
class QWidget;

// Makes the label show its text literally; gives the label back.
QLabel* MakePlain(QLabel* label);

// A tooltip that Qt shows literally: a text Qt would take for rich text comes
// back escaped, its line breaks kept; any other text comes back as it is.
QString PlainToolTip(const QString& text);

// Runs a modal message box as QMessageBox's static functions do (without a
// default button given, the first accepting one is the default), its text
// shown literally. Gives the button pressed, Cancel when the box was closed
// otherwise.
QMessageBox::StandardButton ShowPlainBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                         const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
