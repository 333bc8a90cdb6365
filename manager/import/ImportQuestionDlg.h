#pragma once
// "Not resume ...": asked by the resume import for a file that was not found
// to be a resume or holds no contact data. Its result is one of
// CImportAnswers' codes (the close box answers No); the link opens the file
// and leaves the question open.

#include <QDialog>
#include <QString>
#include <functional>

class CImportQuestionDlg : public QDialog {
  Q_OBJECT

 public:
  using FileOpener = std::function<void(const QString& path)>;

  explicit CImportQuestionDlg(QString file, QWidget* parent = nullptr);

  // How "Click here to view file" opens the file; by default the desktop's
  // program for a document, never an executable.
  void SetFileOpener(FileOpener opener) { opener_ = std::move(opener); }
  const QString& File() const { return file_; }

 public slots:
  void reject() override;

 private:
  void BuildControls();

  QString file_;
  FileOpener opener_;
};
