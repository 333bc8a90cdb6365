/*
 * Asks whether to repeat a failed load and holds the flag for a start-up given up, which AskRetry
 * leaves for its caller to set.
 */
#include "manager/shell/StartupLoad.h"

#include <QMessageBox>
#include <QPushButton>
#include <atomic>

#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {
std::atomic<bool> g_abandoned{false};
}

bool CStartupLoad::AskRetry(QWidget* parent, const QString& error) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(LoadResString(str::kAppTitle)),
                  QString("The tables could not be loaded:\n%1\n\nRetry the load, or exit the program?").arg(error),
                  QMessageBox::NoButton, parent);
  box.setObjectName("LoadFailedBox");
  // Characters that look like markup in the error text are shown as they are.
  box.setTextFormat(Qt::PlainText);
  QPushButton* retry = box.addButton(QMessageBox::Retry);
  box.addButton("Exit", QMessageBox::RejectRole);
  box.setDefaultButton(retry);
  box.exec();
  // Closing the box in another way than by Retry counts as Exit.
  return box.clickedButton() == retry;
}

bool CStartupLoad::Abandoned() { return g_abandoned; }
void CStartupLoad::SetAbandoned(bool abandoned) { g_abandoned = abandoned; }
