#pragma once
// The looks the client and template dialogs share: a white header strip with
// a picture and a title, and the bold blue labels of required fields.

#include <QString>
#include <string>

class QLabel;
class QWidget;

// The strip, named "header", its title label named "title".
QWidget* MakeDialogHeader(QWidget* parent, const QString& picture, const std::string& title);
// A label in the required-field look (bold, RGB 41,100,190).
QLabel* MakeRequiredLabel(const std::string& text, QWidget* parent);
