#pragma once
// CFolderPicker: the folder chooser of the resume files page, with an
// "Include Subfolders" check box whose state is stored as soon as the user
// clicks it, even when the chooser is then cancelled.

#include <QString>
#include <optional>

class QWidget;

class CFolderPicker {
 public:
  // The chosen folder, or nullopt after Cancel.
  static std::optional<QString> Browse(QWidget* owner, const QString& title, const QString& initialFolder);
  // Where a chooser opens: the folder used last while it exists, else the
  // user's home folder (never the program's working folder).
  static QString StartFolder(const QString& lastFolder);
};
