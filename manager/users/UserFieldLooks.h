#pragma once
// The small control makers the users form's pages share: edits with a
// limit, bold titles, and the bold blue labels of required fields.

#include <QString>
#include <string>

class QLabel;
class QLineEdit;

// An edit named `name`; a limit of 0 leaves Qt's own.
QLineEdit* MakeEdit(const char* name, int limit);
// Bold blue RGB(41, 100, 190), as the required fields and their note are shown.
QLabel* MakeRequiredLabel(const std::string& text, const char* name);
void MakeBold(QLabel& label);
