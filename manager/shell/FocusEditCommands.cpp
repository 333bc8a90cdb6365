/*
 * Decides whether an edit command can run on the focused widget and starts it there. Line edits
 * and editable combo boxes are judged by CanRun, the two multi-line editors by one template.
 * RunEditCommand asks CanRunEditCommand first and then calls the field's slot by name, as the
 * field classes share no base that has these slots.
 */
#include "manager/shell/FocusEditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "manager/controls/CommandIds.h"

namespace {

bool ClipboardHasText() { return !QApplication::clipboard()->text().isEmpty(); }

// An editable combo box edits through its line edit.
const QLineEdit* LineEditOf(const QWidget* focus) {
  // A combo box that is not editable gives null here and is no text editor either, so it runs no
  // command.
  if (auto* combo = qobject_cast<const QComboBox*>(focus)) return combo->isEditable() ? combo->lineEdit() : nullptr;
  return qobject_cast<const QLineEdit*>(focus);
}

bool CanRun(const QLineEdit& field, int command) {
  const bool writable = !field.isReadOnly();
  const bool shown = field.echoMode() == QLineEdit::Normal;  // a password is never copied out
  switch (command) {
    case cmd::kCopy:
      return shown && field.hasSelectedText();
    case cmd::kCut:
      // Cut needs visible text as much as copy does, since it also puts the selection on the
      // clipboard.
      return shown && writable && field.hasSelectedText();
    case cmd::kPaste:
      return writable && ClipboardHasText();
    case cmd::kUndo:
      return writable && field.isUndoAvailable();
    case cmd::kRedo:
      return writable && field.isRedoAvailable();
    default:
      return false;
  }
}

template <class TextField>
bool CanRunOnText(const TextField& field, int command) {
  const bool writable = !field.isReadOnly();
  switch (command) {
    case cmd::kCopy:
      return field.textCursor().hasSelection();
    case cmd::kCut:
      return writable && field.textCursor().hasSelection();
    case cmd::kPaste:
      // These editors can tell for themselves whether they take the clipboard's content; a line
      // edit cannot, hence ClipboardHasText there.
      return writable && field.canPaste();
    case cmd::kUndo:
      return writable && field.document()->isUndoAvailable();
    case cmd::kRedo:
      return writable && field.document()->isRedoAvailable();
    default:
      return false;
  }
}

// The slot of the field that runs the command.
const char* SlotOf(int command) {
  switch (command) {
    case cmd::kCopy:
      return "copy";
    case cmd::kCut:
      return "cut";
    case cmd::kPaste:
      return "paste";
    case cmd::kUndo:
      return "undo";
    case cmd::kRedo:
      return "redo";
    default:
      return nullptr;
  }
}

}  // namespace

// A null focus fails each cast and ends in false.
bool CanRunEditCommand(const QWidget* focus, int command) {
  if (const QLineEdit* field = LineEditOf(focus)) return CanRun(*field, command);
  if (auto* field = qobject_cast<const QTextEdit*>(focus)) return CanRunOnText(*field, command);
  if (auto* field = qobject_cast<const QPlainTextEdit*>(focus)) return CanRunOnText(*field, command);
  return false;
}

bool RunEditCommand(QWidget* focus, int command) {
  // Lets only the five known commands through, so SlotOf cannot return null below, and a combo box
  // that passes has a line edit.
  if (!CanRunEditCommand(focus, command)) return false;
  auto* combo = qobject_cast<QComboBox*>(focus);
  QObject* field = combo ? static_cast<QObject*>(combo->lineEdit()) : focus;
  // The result says that the slot was called, not that the text changed.
  return QMetaObject::invokeMethod(field, SlotOf(command));
}
