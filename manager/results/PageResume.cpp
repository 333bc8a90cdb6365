/*
 * Shows one candidate's resume subject, resume text and attachment text, plus a link to the stored
 * resume file. ShowCandidate fills the texts and drops the previous file; SetResumeFile then
 * supplies the name and path, which the link and the icon button both open through
 * OnResumeFileLink. ArrangeTexts places the subject, the file row and the two texts from the page
 * size and their contents. The edit commands go to whichever of the two texts has the keyboard
 * focus, and do nothing when neither has it.
 */
#include "manager/results/PageResume.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/ClientFrame.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/IconResources.h"
#include "manager/controls/PrintText.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/results/ResumeTextsLayout.h"
#include "ui/ContextMenu.h"
#include "ui/HighlightRichEdit.h"
#include "ui/LinkButton.h"
#include "ui/PlainText.h"

namespace {

constexpr int kFileRowTop = 26;
constexpr int kFileRowHeight = 20;
constexpr int kSpacing = 4;
constexpr int kFileIconSize = 16;
const char* const kFileTipPrefix = "Resume file: ";

// A hidden text keeps its old geometry; the rectangle is applied only when the layout shows the
// text.
void Place(QWidget& text, const ResumeTextsLayout::Place& place) {
  text.setVisible(place.shown);
  if (place.shown) text.setGeometry(place.rect);
}

// The command of the main window's, when there is one to take it.
void AddFrameCommand(QMenu& menu, const QString& caption, int id) {
  // With no main frame the entry stays visible but disabled and unconnected. The main window is
  // the connection's context object, so Qt drops the connection if that window is destroyed.
  QAction* entry = menu.addAction(caption);
  IClientFrame* frame = IClientFrame::Main();
  entry->setEnabled(frame != nullptr);
  if (frame) QObject::connect(entry, &QAction::triggered, MainWindow(), [frame, id] { frame->OnCommand(id); });
}

}  // namespace

CPageResume::CPageResume(QWidget* parent)
    : QWidget(parent),
      fileButton_(new QToolButton(this)),
      fileLink_(new CLinkButton({}, this)),
      fileCaption_(new QLabel(QString::fromStdString(LoadResString(str::kViewResumeFile)), this)),
      attach_(new CHighlightRichEdit(this)),
      resume_(new CHighlightRichEdit(this)),
      subject_(new QLineEdit(this)) {
  // The controls are children of this page, so Qt deletes them with it. The file row starts hidden
  // through the same path that Clear uses.
  BuildControls();
  SetResumeFile({}, {});
}

CPageResume::~CPageResume() = default;

void CPageResume::BuildControls() {
  // The icon is looked up by its resource path, so the resources are registered before it is
  // loaded.
  RegisterIconResources();
  fileButton_->setIcon(QIcon(":/icons/file-input.svg"));
  fileButton_->setIconSize(QSize(kFileIconSize, kFileIconSize));
  fileButton_->setAutoRaise(true);
  connect(fileLink_, &QPushButton::clicked, this, &CPageResume::OnResumeFileLink);
  connect(fileButton_, &QToolButton::clicked, this, &CPageResume::OnResumeFileLink);
  for (CHighlightRichEdit* text : {attach_, resume_}) {
    text->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(text, &QWidget::customContextMenuRequested, this,
            [this, text](const QPoint& position) { ShowTextMenu(*text, position); });
  }
}

// Only the contents change here. The places of the two texts depend on what they contain, so they
// keep the old arrangement until ArrangeTexts runs, directly or through a resize.
void CPageResume::ShowCandidate(ICandidate& candidate) {
  subject_->setText(QTextOf(candidate, &ICandidate::get_ResumeSubject));
  attach_->setPlainText(QTextOf(candidate, &ICandidate::get_AttachText));
  resume_->setPlainText(QTextOf(candidate, &ICandidate::get_ResumeText));
  // Without this the link would still open the file of the candidate shown before.
  SetResumeFile({}, {});
}

void CPageResume::SetResumeFile(const QString& name, const QString& path) {
  fileName_ = name;
  filePath_ = path;
  fileLink_->setText(name);
  fileLink_->Setup();
  fileLink_->setToolTip(PlainToolTip(kFileTipPrefix + name));
  fileLink_->setVisible(!name.isEmpty());
  fileButton_->setVisible(!name.isEmpty());
  // Comes last because the row is positioned from the link's current size, which goes with the new
  // text.
  ArrangeFileRow();
}

void CPageResume::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeTexts();
}

void CPageResume::ArrangeTexts() {
  const ResumeTextsLayout layout = ResumeTextsLayout::For(size(), attach_->toPlainText(), resume_->toPlainText());
  subject_->setGeometry(layout.subject);
  ArrangeFileRow();
  // When the layout reports nothing arranged, both texts stay as they are; the subject and the
  // file row have already been placed.
  if (!layout.arranged) return;
  Place(*attach_, layout.attach);
  Place(*resume_, layout.resume);
}

// Caption, button and link stand left to right, the caption and link centred in the row's height.
// A caption 60 wide and 14 high goes to x 4, y 26 + (20 - 14) / 2 = 29; the button then starts at
// 4 + 60 + 4 = 68 and the link at 68 + 20 + 4 = 92.
void CPageResume::ArrangeFileRow() {
  const QSize caption = fileCaption_->sizeHint();
  fileCaption_->setGeometry(kSpacing, kFileRowTop + (kFileRowHeight - caption.height()) / 2, caption.width(),
                            caption.height());
  const int buttonLeft = kSpacing + caption.width() + kSpacing;
  fileButton_->setGeometry(buttonLeft, kFileRowTop, kFileRowHeight, kFileRowHeight);
  const QSize link = fileLink_->size();
  fileLink_->move(buttonLeft + kFileRowHeight + kSpacing, kFileRowTop + (kFileRowHeight - link.height()) / 2);
}

QString CPageResume::PrintableText() const { return resume_->toPlainText() + "\n" + attach_->toPlainText(); }

// The leading :: is needed: inside the class the plain name finds this method, not the free
// function.
void CPageResume::PrintText() { ::PrintText(PrintableText().toStdString()); }

void CPageResume::Clear() {
  // The path goes with the name, so that a cleared page can open no file.
  SetResumeFile({}, {});
  attach_->clear();
  resume_->clear();
  subject_->clear();
}

QString CPageResume::ResumeText() const { return resume_->toPlainText(); }
QString CPageResume::AttachText() const { return attach_->toPlainText(); }

// Null when the focus is elsewhere, the subject line included, so each edit command tests the
// result before acting.
CHighlightRichEdit* CPageResume::FocusedText() const {
  QWidget* focused = QApplication::focusWidget();
  if (focused == attach_) return attach_;
  if (focused == resume_) return resume_;
  return nullptr;
}

void CPageResume::OnUndo() {
  if (CHighlightRichEdit* text = FocusedText()) text->undo();
}
void CPageResume::OnCut() {
  if (CHighlightRichEdit* text = FocusedText()) text->cut();
}
void CPageResume::OnPaste() {
  if (CHighlightRichEdit* text = FocusedText()) text->paste();
}
void CPageResume::OnCopy() {
  if (CHighlightRichEdit* text = FocusedText()) text->copy();
}
void CPageResume::OnSelectAll() {
  if (CHighlightRichEdit* text = FocusedText()) text->selectAll();
}

// True only when the associated program took the file. If that fails the user is shown where the
// file lies, and the result is still false; with no path nothing happens.
bool CPageResume::OnResumeFileLink() {
  if (filePath_.isEmpty()) return false;
  if (OpenWithAssociatedProgram(filePath_.toStdString(), 1)) return true;
  ShowWhereFileIs(filePath_.toStdString());
  return false;
}

void CPageResume::ShowTextMenu(CHighlightRichEdit& text, const QPoint& position) {
  // The clicked text takes the focus first, so that the edit entries act on it.
  text.setFocus(Qt::MouseFocusReason);
  QMenu menu(this);
  connect(menu.addAction("Undo"), &QAction::triggered, this, &CPageResume::OnUndo);
  connect(menu.addAction("Cut"), &QAction::triggered, this, &CPageResume::OnCut);
  connect(menu.addAction("Copy"), &QAction::triggered, this, &CPageResume::OnCopy);
  connect(menu.addAction("Paste"), &QAction::triggered, this, &CPageResume::OnPaste);
  connect(menu.addAction("Select All"), &QAction::triggered, this, &CPageResume::OnSelectAll);
  AddFrameCommand(menu, "Save", cmd::kSave);
  AddFrameCommand(menu, "Print Resume", cmd::kPrintResume);
  // The request's position is relative to the scrolling viewport, not the edit's frame, so the
  // viewport does the mapping to screen coordinates.
  CContextMenu::Show(&text, menu, text.viewport()->mapToGlobal(position));
}
