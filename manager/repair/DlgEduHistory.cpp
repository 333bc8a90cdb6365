/*
 * Lets the user mark the education passage in a read-only resume text. The constructor builds the
 * controls and then highlights the passage given by the two offsets. OnOK replaces those offsets
 * with the view's selection, and the caller reads them back through the getters. Offsets count
 * QString positions in the resume text.
 */
#include "manager/repair/DlgEduHistory.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/StringIds.h"
#include "manager/results/PageProfileScreen.h"
#include "ui/HighlightRichEdit.h"
#include "ui/TipButton.h"

namespace {

const QColor kPassageText(255, 0, 0);
const QColor kPassageBack(255, 246, 49);

// The button gets no parent here; the dialog takes it over when the layouts are installed.
CTipButton* MakeButton(const QString& text, const char* name) {
  auto* button = new CTipButton(text);
  button->setObjectName(name);
  return button;
}

}  // namespace

CDlgEduHistory::CDlgEduHistory(long beginOffset, long endOffset, const QString& resumeText, QWidget* parent)
    : QDialog(parent), beginOffset_(beginOffset), endOffset_(endOffset), resumeText_(resumeText) {
  setObjectName("DlgEduHistory");
  setWindowTitle("Education History");
  // ShowPassage uses view_, which is null until BuildControls has run.
  BuildControls();
  ShowPassage();
}

CDlgEduHistory::~CDlgEduHistory() { balloon_.Hide(); }

void CDlgEduHistory::BuildControls() {
  auto* icon = new QLabel;
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  auto* instruction = new QLabel;
  instruction->setObjectName("instruction");
  SetTitleLabel(*instruction, LoadResString(str::kChangeEducationHistory));
  auto* banner = new QHBoxLayout;
  banner->addWidget(icon);
  banner->addWidget(instruction, 1);

  auto* caption = new QLabel("Education History:");
  caption->setObjectName("caption");
  view_ = new CHighlightRichEdit;
  view_->setObjectName("resumeView");
  view_->setReadOnly(true);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The inactive selection colours are set to the active ones, so a selection looks the same after
  // the focus moves to a button or another window.
  QPalette palette = view_->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  view_->setPalette(palette);

  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  clear_ = MakeButton(QString::fromStdString(LoadResString(str::kClearSelection)), "clearSelection");
  auto* ok = MakeButton("OK", "ok");
  auto* cancel = MakeButton("Cancel", "cancel");
  connect(clear_, &QPushButton::clicked, this, &CDlgEduHistory::OnClearSelection);
  connect(ok, &QPushButton::clicked, this, &CDlgEduHistory::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(clear_);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(banner);
  layout->addWidget(caption);
  layout->addWidget(view_, 1);
  layout->addWidget(line);
  layout->addLayout(buttons);
  resize(640, 520);
}

// Marks every occurrence of the present passage and brings its first line to the top.
void CDlgEduHistory::ShowPassage() {
  view_->setPlainText(resumeText_);
  const QString passage = CPageProfileScreen::GetTextRange(resumeText_, beginOffset_, endOffset_);
  // The highlight searches by text rather than position, so a passage that occurs twice is marked
  // twice. An empty passage is not searched for.
  if (!passage.isEmpty()) view_->HighlightText(passage, false, false, kPassageText, kPassageBack);
  QTextCursor cursor = view_->textCursor();
  // OnOK takes its offsets from this cursor's selection, so none may remain from the highlighting;
  // otherwise OK would accept a passage nobody selected.
  cursor.clearSelection();
  cursor.setPosition(0);
  view_->setTextCursor(cursor);
  // A negative offset counts as 0, and one past the end gives an invalid block and no scrolling. A
  // block is a whole paragraph: in "Name\nBSc 2001" offset 5 finds the second one.
  const QTextBlock block = view_->document()->findBlock(static_cast<int>(std::max(0L, beginOffset_)));
  if (block.isValid()) {
    const int top = static_cast<int>(view_->document()->documentLayout()->blockBoundingRect(block).top());
    // Scrolling has to follow setTextCursor, which itself scrolls to bring the cursor at position
    // 0 into view.
    view_->verticalScrollBar()->setValue(top);
  }
}

void CDlgEduHistory::OnOK() {
  const QTextCursor cursor = view_->textCursor();
  // Equal ends mean that nothing is selected; the offsets stay unchanged and the dialog remains
  // open.
  if (cursor.selectionStart() == cursor.selectionEnd()) {
    balloon_.ShowAtControl(view_, LoadResString(str::kAppTitle), LoadResString(str::kChangeEducationHistory));
    view_->setFocus();
    return;
  }
  // The start is the smaller position even when the mouse was dragged backwards, and the end lies
  // one past the last character: "BSc" beginning at 5 gives 5 and 8.
  beginOffset_ = cursor.selectionStart();
  endOffset_ = cursor.selectionEnd();
  balloon_.Hide();
  accept();
}

// Unlike OnOK this stores its offsets without closing the dialog; a later OK writes the selection
// over them.
void CDlgEduHistory::OnClearSelection() {
  view_->ClearHighlight();
  beginOffset_ = 0;
  endOffset_ = 0;
}
