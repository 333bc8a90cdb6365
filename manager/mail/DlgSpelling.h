#pragma once
// CDlgSpelling: the interactive spelling check of a letter. It walks the
// editor's text from the start, marks each word the checker does not know
// in the editor (a red wavy underline on a pale red ground, the caret before it) and offers the
// checker's corrections: Change puts the "Change to" text in the word's
// place, Ignore passes the word, Ignore All passes it wherever it occurs.
// The dialog closes with Accepted when no unknown word is left.

#include <QDialog>

#include "manager/mail/SpellChecker.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class CDlgSpelling : public QDialog {
  Q_OBJECT

 public:
  CDlgSpelling(QPlainTextEdit& editor, CSpellChecker& checker, QWidget* parent = nullptr);
  ~CDlgSpelling() override;

  // Marks the first unknown word at or after the last position; false (and
  // nothing marked) when there is none.
  bool FindNext();

  QLineEdit* WordEdit() const { return word_; }
  QLineEdit* ChangeToEdit() const { return changeTo_; }
  QListWidget* SuggestionList() const { return suggestions_; }

 public slots:
  void OnChange();
  void OnIgnore();
  void OnIgnoreAll();

 private:
  void Mark(const CSpellChecker::Word& word);
  void Unmark();
  void Continue();

  QPlainTextEdit& editor_;
  CSpellChecker& checker_;
  CSpellChecker::Word current_;
  int position_ = 0;
  QLineEdit* word_;
  QLineEdit* changeTo_;
  QListWidget* suggestions_;
};
