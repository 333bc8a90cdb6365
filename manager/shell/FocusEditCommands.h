#pragma once
// The edit commands (copy, cut, paste, undo, redo) on the text field with the
// focus: whether it can run one now, and running it. Widgets that are not
// text fields run none.

class QWidget;

bool CanRunEditCommand(const QWidget* focus, int command);
// Runs the command on the field; false when it cannot run it now.
bool RunEditCommand(QWidget* focus, int command);
