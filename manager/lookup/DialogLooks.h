#pragma once
// The looks the client and template dialogs share: a white header strip with
// a picture and a title, and the bold blue labels of required fields.

#include <QString>
#include <functional>
#include <string>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QWidget;

// The strip, named "header", its title label named "title".
QWidget* MakeDialogHeader(QWidget* parent, const QString& picture, const std::string& title);
// A label in the required-field look (bold, RGB 41,100,190).
QLabel* MakeRequiredLabel(const std::string& text, QWidget* parent);
// "OK" and "Cancel" buttons, named "ok" and "cancel": OK runs `onOk` (which
// accepts the dialog when its fields pass), Cancel rejects the dialog.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog, const std::function<void()>& onOk);
