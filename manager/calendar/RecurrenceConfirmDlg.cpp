/*
 * Asks a question with two answers, worded for opening or for deleting, and keeps the answer for
 * IsOccurrence. The radio button is copied into occurrence_ only in accept; Cancel leaves the
 * initial value standing, so the dialog's result has to be checked first.
 */
#include "manager/calendar/RecurrenceConfirmDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

CRecurrenceConfirmDlg::CRecurrenceConfirmDlg(const QString& description, bool openForm, QWidget* parent)
    : QDialog(parent) {
  const QString quoted = "\"" + description + "\"";
  setWindowTitle(openForm ? "Open Recurring Item" : "Confirm Delete");
  auto* text = new QLabel(
      openForm ? quoted + " is a recurring appointment. Do you want to open only this occurrence or the series?"
               : "Do you want to delete all occurrences of the recurring appointment " + quoted + ", or just this one?",
      this);
  text->setObjectName("text");
  text->setWordWrap(true);
  // The description is free text; without this the label would render something like "<b>" in it
  // as markup instead of showing it.
  text->setTextFormat(Qt::PlainText);
  occurrenceChoice_ = new QRadioButton(openForm ? "Open this &occurrence." : "Delete this &occurrence.", this);
  occurrenceChoice_->setObjectName("occurrence");
  // Agrees with the initial value of occurrence_.
  occurrenceChoice_->setChecked(true);
  auto* seriesChoice = new QRadioButton(openForm ? "Open the &series." : "Delete the &series.", this);
  seriesChoice->setObjectName("series");
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // accept is virtual, so OK runs the override below although the base class is named here.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* choices = new QVBoxLayout;
  choices->addWidget(text);
  choices->addSpacing(6);
  choices->addWidget(occurrenceChoice_);
  choices->addWidget(seriesChoice);
  auto* body = new QHBoxLayout;
  body->addWidget(icon);
  body->addLayout(choices, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);
  setMinimumWidth(380);
}

void CRecurrenceConfirmDlg::accept() {
  // Stored before the base call, which closes the dialog and emits accepted, so that a slot on
  // that signal already sees the answer.
  occurrence_ = occurrenceChoice_->isChecked();
  QDialog::accept();
}
