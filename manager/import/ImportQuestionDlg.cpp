/*
 * Asks about one file and ends with an integer code that CImportAnswers::FromResult() can
 * translate. The constructor stores the file and a default opener, then BuildControls() creates
 * the labels and buttons. Each answer button passes its own code to done(), while the link button
 * only calls the opener.
 */
#include "manager/import/ImportQuestionDlg.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/import/ImportAnswers.h"
#include "ui/PlainText.h"

namespace {

// The button starts without a parent and gets one when its layout joins the dialog's. The lambda
// copies the code, so each button keeps its own.
QPushButton* MakeAnswer(QDialog* dialog, const char* name, const QString& text, int result) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
  return button;
}

QPushButton* MakeLink(const QString& text) {
  auto* link = new QPushButton(text);
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet(
      "QPushButton { color: rgb(0, 0, 255); text-decoration: underline; border: none; "
      "text-align: left; }");
  return link;
}

}  // namespace

CImportQuestionDlg::CImportQuestionDlg(QString file, QWidget* parent)
    : QDialog(parent),
      file_(std::move(file)),
      opener_([](const QString& path) { OpenOrShowWhere(path.toStdString()); }) {
  setObjectName("ImportQuestionDlg");
  setWindowTitle("Not resume ...");
  BuildControls();
}

void CImportQuestionDlg::BuildControls() {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);

  auto* question = new QLabel(QString::fromStdString(LoadResString(str::kNotResumeQuestion)));
  question->setObjectName("question");
  question->setTextFormat(Qt::PlainText);
  question->setAutoFillBackground(true);
  QPalette questionPalette = question->palette();
  questionPalette.setColor(QPalette::Window, QColor(254, 254, 254));
  questionPalette.setColor(QPalette::WindowText, Qt::black);
  question->setPalette(questionPalette);

  // The file asked about: its name, and its full path as the tip.
  auto* file = new QLabel(QFileInfo(file_).fileName());
  file->setObjectName("file");
  // Plain text, so that a name holding something like <b> is shown as it is and not read as
  // markup.
  file->setTextFormat(Qt::PlainText);
  file->setToolTip(PlainToolTip(file_));
  QFont bold = file->font();
  bold.setBold(true);
  file->setFont(bold);

  auto* link = MakeLink("Click here to view file");
  link->setObjectName("viewFile");
  // opener_ is read at each click, so one set after construction is used; an empty one makes the
  // click do nothing.
  connect(link, &QPushButton::clicked, this, [this] {
    if (opener_) opener_(file_);
  });

  auto* stop = MakeAnswer(this, "stopImport", "Stop Import", CImportAnswers::kStopImport);
  stop->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  auto* buttons = new QGridLayout;
  buttons->addWidget(MakeAnswer(this, "yes", "Yes", CImportAnswers::kYes), 0, 0);
  buttons->addWidget(MakeAnswer(this, "yesToAll", "Yes to All", CImportAnswers::kYesToAll), 0, 1);
  buttons->addWidget(MakeAnswer(this, "no", "No", CImportAnswers::kNo), 1, 0);
  buttons->addWidget(MakeAnswer(this, "noToAll", "No to All", CImportAnswers::kNoToAll), 1, 1);
  // Row 0, column 2, two rows high: the button stands beside both rows of answers.
  buttons->addWidget(stop, 0, 2, 2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(question);
  layout->addWidget(file);
  layout->addWidget(link);
  layout->addLayout(buttons);
}

// Escape and the close box both arrive here in Qt. The base version would finish with 0, which is
// none of the answer codes.
void CImportQuestionDlg::reject() { done(CImportAnswers::kNo); }
