#pragma once
// CExportFile: a new export file "Hirobe<N>.csv" in a folder. N comes from
// the export counter of the process (0 at start, raised by one for each
// export); a name that exists already is passed over for the next number, so
// that an export never overwrites a file (nor follows a link) left there by
// an earlier run.

#include <QFile>
#include <QString>
#include <string>

class CExportFile {
 public:
  // Makes the folder when missing and creates the file for writing; false
  // with the reason in Error() when no file could be made.
  bool Create(const QString& folder);
  // Appends the bytes; false (with Error()) when they were not all written.
  bool Write(const std::string& bytes);
  // Closes the file; false (with Error()) when its data did not all reach the disk.
  bool Close();
  // Closes and deletes the file made.
  void Remove();

  const QString& Path() const { return path_; }
  const QString& Error() const { return error_; }

  // The user's documents folder, where the client writes its export files.
  static QString DocumentsFolder();

 private:
  static int s_counter;

  QFile file_;
  QString path_;
  QString error_;
};
