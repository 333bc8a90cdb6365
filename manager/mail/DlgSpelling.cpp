/*
 * Walks the editor's text from one unknown word to the next, with position_ as the place where the
 * next search begins. FindNext asks the checker for a word and Mark shows it and stores it in
 * current_. The button slots act on current_, move position_ past it and call Continue, which
 * searches again or accepts the dialog. FindNext must therefore have found a word before a slot
 * runs.
 */
#include "manager/mail/DlgSpelling.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/TipButton.h"

namespace {

QPushButton* MakeButton(const char* text, const char* name) {
  auto* button = new CTipButton(text);
  button->setObjectName(name);
  // Push buttons in a dialog are auto-default, so a focused one would take the Enter key from
  // Change, the default button.
  button->setAutoDefault(false);
  return button;
}

// The mark of an unknown word: a red wavy underline on a pale red ground,
// seen also while the editor's window is not the active one.
QTextEdit::ExtraSelection WordMark(QPlainTextEdit& editor, const CSpellChecker::Word& word) {
  QTextEdit::ExtraSelection mark;
  mark.cursor = QTextCursor(editor.document());
  mark.cursor.setPosition(word.start);
  // KeepAnchor stretches a selection from the first position: a word at 10 of length 4 selects 10
  // to 14.
  mark.cursor.setPosition(word.start + word.length, QTextCursor::KeepAnchor);
  mark.format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
  mark.format.setUnderlineColor(Qt::red);
  mark.format.setBackground(QColor(255, 220, 220));
  return mark;
}

}  // namespace

CDlgSpelling::CDlgSpelling(QPlainTextEdit& editor, CSpellChecker& checker, QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      checker_(checker),
      word_(new QLineEdit),
      changeTo_(new QLineEdit),
      suggestions_(new QListWidget) {
  setObjectName("DlgSpelling");
  setWindowTitle("Spelling");
  word_->setObjectName("word");
  word_->setReadOnly(true);
  changeTo_->setObjectName("changeTo");
  suggestions_->setObjectName("suggestions");
  // Moving through the suggestions fills the "Change to" box, so OnChange needs to read only that
  // box.
  connect(suggestions_, &QListWidget::currentTextChanged, changeTo_, &QLineEdit::setText);
  connect(suggestions_, &QListWidget::itemDoubleClicked, this, &CDlgSpelling::OnChange);

  QPushButton* change = MakeButton("Change", "change");
  QPushButton* ignore = MakeButton("Ignore", "ignore");
  QPushButton* ignoreAll = MakeButton("Ignore All", "ignoreAll");
  QPushButton* cancel = MakeButton("Cancel", "cancel");
  change->setDefault(true);
  connect(change, &QPushButton::clicked, this, &CDlgSpelling::OnChange);
  connect(ignore, &QPushButton::clicked, this, &CDlgSpelling::OnIgnore);
  connect(ignoreAll, &QPushButton::clicked, this, &CDlgSpelling::OnIgnoreAll);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {change, ignore, ignoreAll}) buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Not in dictionary:"), 0, 0);
  layout->addWidget(word_, 1, 0);
  layout->addWidget(new QLabel("Change to:"), 2, 0);
  layout->addWidget(changeTo_, 3, 0);
  layout->addWidget(new QLabel("Suggestions:"), 4, 0);
  layout->addWidget(suggestions_, 5, 0);
  layout->addLayout(buttons, 1, 1, 5, 1);
  layout->setColumnStretch(0, 1);
  resize(380, 300);
}

// The mark belongs to the editor, which outlives the dialog, so it is taken off here however the
// dialog ends.
CDlgSpelling::~CDlgSpelling() { Unmark(); }

bool CDlgSpelling::FindNext() {
  // The text is read anew for each search, because OnChange may have altered it since the last
  // one.
  const std::optional<CSpellChecker::Word> word = checker_.NextMisspelt(editor_.toPlainText(), position_);
  if (!word) {
    Unmark();
    return false;
  }
  Mark(*word);
  return true;
}

void CDlgSpelling::Mark(const CSpellChecker::Word& word) {
  current_ = word;
  const QString text = editor_.toPlainText().mid(word.start, word.length);
  // The caret goes before the word (not selecting it, which would hide the mark).
  QTextCursor caret(editor_.document());
  caret.setPosition(word.start);
  editor_.setTextCursor(caret);
  editor_.ensureCursorVisible();
  editor_.setExtraSelections({WordMark(editor_, word)});
  word_->setText(text);
  suggestions_->clear();
  for (const QString& suggestion : checker_.Suggest(text)) suggestions_->addItem(suggestion);
  // Selecting the first row fills changeTo_ through the list's signal; without suggestions the
  // word itself is put there to be edited.
  if (suggestions_->count() > 0)
    suggestions_->setCurrentRow(0);
  else
    changeTo_->setText(text);
  changeTo_->setFocus();
  changeTo_->selectAll();
}

void CDlgSpelling::Unmark() { editor_.setExtraSelections({}); }

void CDlgSpelling::Continue() {
  if (!FindNext()) accept();
}

void CDlgSpelling::OnChange() {
  QTextCursor cursor(editor_.document());
  cursor.setPosition(current_.start);
  cursor.setPosition(current_.start + current_.length, QTextCursor::KeepAnchor);
  const QString replacement = changeTo_->text();
  cursor.insertText(replacement);
  // The search goes on behind the new text, which is not checked itself: a word at 10 replaced by
  // 8 characters continues at 18. An empty replacement deletes the word and continues at its
  // start.
  position_ = current_.start + static_cast<int>(replacement.size());
  Continue();
}

void CDlgSpelling::OnIgnore() {
  position_ = current_.start + current_.length;
  Continue();
}

void CDlgSpelling::OnIgnoreAll() {
  // The checker must learn the word before OnIgnore searches on, or its next occurrence would be
  // marked again.
  checker_.IgnoreAll(word_->text());
  OnIgnore();
}
