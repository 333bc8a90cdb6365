/*
 * Starts the spelling checker and runs the check dialog over the editor, turning failures into
 * messages for the user.
 */
#include "manager/mail/AdvFeatures.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <stdexcept>

#include "common/LogFile.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/mail/DlgSpelling.h"

CAdvFeatures::CAdvFeatures(QPlainTextEdit* editor, std::string dictionaryFolder)
    : editor_(editor), dictionaryFolder_(std::move(dictionaryFolder)) {}

CAdvFeatures::~CAdvFeatures() = default;

void CAdvFeatures::InitSpell() {
  try {
    auto spell = std::make_unique<CSpellChecker>();
    // The checker stays local until its lexicon is open, so a failed load leaves spell_ as it was
    // and IsSpellStarted never reports a half-started one.
    spell->OpenLexicon(dictionaryFolder_);
    spell_ = std::move(spell);
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (const std::runtime_error& error) {
    if (g_pLogFile) g_pLogFile->WriteError(error.what());
    ShowErrorMessage(error.what());
  } catch (...) {
    ReportUnexpectedError("CAdvFeatures::InitSpell()");
  }
}

void CAdvFeatures::SpellCheck() {
  RunReported("CAdvFeatures::SpellCheck()", [this] {
    if (!spell_) throw ComError(E_POINTER, "Spell checker", "The spell checker is not started: no dictionary.");
    CDlgSpelling dialog(*editor_, *spell_, editor_->window());
    // FindNext runs first: without an unknown word the dialog is not shown and the check counts as
    // complete. Cancelling gives Rejected, so no message follows.
    const bool complete = !dialog.FindNext() || dialog.exec() == QDialog::Accepted;
    if (complete) QMessageBox::information(editor_->window(), "Spelling", "The spelling check is complete.");
    editor_->setFocus();
  });
}
