#pragma once
// The splash shown while the start-up load fills the shared collections: the
// product name and one status line naming the table being loaded.

#include <QDialog>
#include <QString>

class QLabel;

class CSplashDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CSplashDlg(QWidget* parent = nullptr);

  // The status line becomes "Loading table: %s ......" with the name.
  void SetTableText(const QString& name);
  QString StatusText() const;

  // Runs the load on a worker thread and returns when it has ended; the
  // window keeps painting meanwhile. False when a table failed to load;
  // error is then the failure's text.
  bool RunLoad(QString& error);

 signals:
  // The name just shown (for whoever follows the load).
  void TableTextShown(const QString& name);

 private:
  QLabel* status_ = nullptr;
};
