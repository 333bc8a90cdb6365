/*
 * Shows an error in an editable field, lets the user add comments, and sends both as one mail body
 * or, if no mail goes out, offers to write them to a text file. The constructor fills the field
 * once; from then on the two edits hold the current text, and sending reads them back rather than
 * the stored message. Line ends are "\n" inside the edits and "\r\n" outside, converted by ForEdit
 * and FromEdit at that border.
 */
#include "manager/controls/ErrorReportDlg.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include "com/OleDate.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/MapiMail.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/SystemInfo.h"
#include "sharedgui/ComponentVersions.h"
#include "ui/PlainText.h"

namespace {

// Where a report that no mail program took is saved.
QString DocumentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// The edits show "\n"; the report and the mail keep "\r\n".
QString ForEdit(const std::string& text) { return ToQt(text).replace("\r\n", "\n"); }
// Each "\n" becomes "\r\n", so "a\nb" gives "a\r\nb". A message that came in with a bare "\n"
// therefore also leaves with "\r\n".
std::string FromEdit(const QPlainTextEdit& edit) { return edit.toPlainText().replace("\n", "\r\n").toStdString(); }

QLabel* WrappedText(int id) {
  auto* label = new QLabel(ToQt(LoadResString(id)));
  label->setWordWrap(true);
  return label;
}

QLabel* TitleText(const std::string& text) {
  auto* label = new QLabel;
  SetTitleLabel(*label, text);
  return label;
}

QFrame* Separator() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

// The caller's flag is copied into a plain int, so later changes to it do not reach the dialog.
// The flag and the texts are set before the body runs, which reads them.
CErrorReportDlg::CErrorReportDlg(const std::string& message, const std::string& caption, int& reportFlag,
                                 QWidget* parent)
    : QDialog(parent), message_(message), caption_(caption), reportFlag_(reportFlag) {
  setObjectName("ErrorReportDlg");
  setWindowTitle(ToQt(LoadResString(str::kBugReport)));

  auto* picture = new QLabel;
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  auto* header = TitleText(reportFlag_ ? LoadResString(str::kEncounteredError) : caption_);
  header->setObjectName("header");
  auto* band = new QHBoxLayout;
  band->addWidget(picture);
  band->addWidget(header, 1);

  // Both the address and the link text are escaped because the label reads this string as HTML; a
  // quote or "&" in them could otherwise break the anchor.
  auto* privacy = new QLabel(QString("<a href=\"%1\">%2</a>")
                                 .arg(QString(kPrivacyPolicyAddress).toHtmlEscaped(),
                                      ToQt(LoadResString(str::kPrivacyPolicyLink)).toHtmlEscaped()));
  privacy->setObjectName("privacy");
  privacy->setToolTip(ToQt(LoadResString(str::kPrivacyPolicyLink)));
  privacy->setOpenExternalLinks(true);

  std::string errorText = message_;
  // The report is taken while the dialog is being built, so its time and memory figures are those
  // of the opening, not of the sending.
  if (reportFlag_) errorText += "\r\n\r\n" + BuildReport();
  errorEdit_ = new QPlainTextEdit(ForEdit(errorText));
  errorEdit_->setObjectName("errorText");
  commentsEdit_ = new QPlainTextEdit;
  commentsEdit_->setObjectName("comments");

  auto* buttons = new QDialogButtonBox;
  // The action role emits neither accepted nor rejected, so a click runs OnSendReport and leaves
  // the dialog open.
  auto* send = buttons->addButton("E-Mail Report to Zelt Software", QDialogButtonBox::ActionRole);
  send->setObjectName("send");
  send->setToolTip(send->text());
  auto* close = buttons->addButton("Close", QDialogButtonBox::RejectRole);
  close->setObjectName("close");
  close->setToolTip(close->text());
  connect(send, &QPushButton::clicked, this, &CErrorReportDlg::OnSendReport);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(band);
  layout->addWidget(Separator());
  layout->addWidget(WrappedText(str::kReportErrorRequest));
  layout->addWidget(privacy);
  layout->addWidget(WrappedText(str::kUnsavedInformationLost));
  layout->addWidget(TitleText(LoadResString(str::kErrorMessage)));
  layout->addWidget(errorEdit_, 3);
  layout->addWidget(TitleText(LoadResString(str::kReportComments)));
  layout->addWidget(WrappedText(str::kBeforeCrashQuestion));
  layout->addWidget(WrappedText(str::kReproduceQuestion));
  layout->addWidget(WrappedText(str::kOtherComments));
  layout->addWidget(commentsEdit_, 2);
  layout->addWidget(Separator());
  layout->addWidget(buttons);
  resize(500, 560);
}

std::string CErrorReportDlg::BuildReport() const {
  std::string name;
  std::string build;
  CSystemInfo system;
  // GetOSInfo fills both strings through its parameters, so it has to run before the text is put
  // together.
  system.GetOSInfo(name, build);
  return LoadResString(str::kAppTitle) + "\r\n" +                                //
         "Report: " + FormatEnglishDate(DateNow(), "%A, %B %d, %Y  %H:%M:%S") +  //
         "\r\n" + "Reported by: Unknown" + "\r\n\r\n" +                          //
         "Platform: " + name + "  Build:" + build + "\r\n\r\n" +                 //
         "Memory:" + "\r\n" + system.GetMemoryInfo() + "\r\n" +                  //
         "Modules:" + "\r\n" + CComponentVersions().GetList();
}

std::string CErrorReportDlg::GetErrorText() const { return FromEdit(*errorEdit_); }
std::string CErrorReportDlg::GetComments() const { return FromEdit(*commentsEdit_); }

// The texts "E" and "C" give "E \r\n\r\n C"; with no comments the body still ends in the
// separator.
std::string CErrorReportDlg::MailBody(const std::string& errorText, const std::string& comments) {
  return errorText + " \r\n\r\n " + comments;
}

// The body is taken once, so a file saved after a failed mail holds the same text the mail program
// was offered.
void CErrorReportDlg::OnSendReport() {
  const std::string body = MailBody(GetErrorText(), GetComments());
  if (CMapiMail::Send(kSupportAddress, "", LoadResString(str::kBugReport), body) == CMapiMail::kSuccess) return;
  const QString question = QString("No mail program could take the report.\nSave it to a file in %1?")
                               .arg(QDir::toNativeSeparators(DocumentsFolder()));
  if (ShowPlainBox(this, QMessageBox::Question, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) ==
      QMessageBox::Yes)
    SaveReport(body);
}

void CErrorReportDlg::SaveReport(const std::string& text) {
  const QString folder = DocumentsFolder();
  // The name carries the time down to the second, without colons, which Windows does not allow in
  // file names.
  const QString path =
      QDir(folder).filePath("Bug Report " + QDateTime::currentDateTime().toString("yyyy-MM-dd HHmmss") + ".txt");
  // The steps below stop at the first that fails: make the folder, create the file, write all
  // bytes. Creating only a new file means a second save within the same second fails instead of
  // overwriting the first, and it lets the permissions apply from creation. Without text mode the
  // "\r\n" are written as they are.
  QFile file(path);
  // The report may name the user's data: only the user reads it.
  const bool saved =
      QDir().mkpath(folder) &&
      file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
      file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
  file.close();
  if (saved)
    ShowPlainBox(this, QMessageBox::Information, windowTitle(), "The report was saved as:\n" + path, QMessageBox::Ok);
  else
    ShowPlainBox(this, QMessageBox::Warning, windowTitle(),
                 "The report could not be saved as:\n" + path + "\n" + file.errorString(), QMessageBox::Ok);
}
