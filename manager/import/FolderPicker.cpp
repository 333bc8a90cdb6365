/*
 * Shows Qt's folder dialog with an extra check box whose state is read from the registry settings
 * when it opens and written back on each click.
 */
#include "manager/import/FolderPicker.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"

QString CFolderPicker::StartFolder(const QString& lastFolder) {
  // The empty test is needed because QDir takes an empty path as the current directory, which
  // exists.
  return !lastFolder.isEmpty() && QDir(lastFolder).exists() ? lastFolder : QDir::homePath();
}

std::optional<QString> CFolderPicker::Browse(QWidget* owner, const QString& title, const QString& initialFolder) {
  QFileDialog dialog(owner, title, StartFolder(initialFolder));
  dialog.setObjectName(QStringLiteral("FolderPicker"));
  dialog.setFileMode(QFileDialog::Directory);
  // Qt's own dialog is required: a native one has no Qt layout to put the check box in.
  dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  auto* subfolders = new QCheckBox(QStringLiteral("Include Subfolders"), &dialog);
  subfolders->setObjectName(QStringLiteral("IncludeSubfolders"));
  subfolders->setChecked(CRegistrySettings(settings::kKeyOptions).GetDword(settings::kIncludeSubfolders) != 0);
  // A click by mouse is stored at once, so that it holds whatever the chooser ends with.
  QObject::connect(subfolders, &QCheckBox::clicked, subfolders, [](bool checked) {
    CRegistrySettings(settings::kKeyOptions).SetDword(checked ? 1 : 0, settings::kIncludeSubfolders);
  });
  // Adds a new bottom row; the column span of -1 stretches the box to the right edge.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(subfolders, grid->rowCount(), 0, 1, -1);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}
