#pragma once
// CAdvFeatures: spelling support for the letter editor of a mail dialog.
// The dialog starts it once when it opens (InitSpell) and runs the check
// from its spelling button (SpellCheck). Without a dictionary the dialog
// stays usable: starting reports the missing dictionary, and each check
// afterwards shows a COM error box.

#include <memory>
#include <string>

#include "manager/mail/SpellChecker.h"

class QPlainTextEdit;

class CAdvFeatures {
 public:
  // `editor`: the letter editor the checks run on; it outlives this object.
  // `dictionaryFolder`: where the US English dictionary is looked for.
  explicit CAdvFeatures(QPlainTextEdit* editor, std::string dictionaryFolder = CSpellChecker::kDictionaryFolder);
  ~CAdvFeatures();

  // Loads the dictionary. A failure is logged and shown in the error
  // message dialog; the spelling support then stays off.
  void InitSpell();
  // Runs the interactive check over the editor's text, then gives the focus
  // back to the editor. Tells when the check is complete.
  void SpellCheck();
  bool IsSpellStarted() const { return spell_ != nullptr; }

 private:
  QPlainTextEdit* editor_;
  std::string dictionaryFolder_;
  std::unique_ptr<CSpellChecker> spell_;
};
