// Spelling in the mail dialogs against a test database: the template editor
// marks each unknown word of its letter, offers corrections, applies a
// change, passes ignored words, and the corrected template is stored and
// read back; the Send E-mail and note dialogs check their texts the same way; without
// a dictionary the editor stays usable and the check reports a COM error.

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCharFormat>

#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/lookup/DlgMailPattern.h"
#include "manager/lookup/MailPatternForm.h"
#include "manager/mail/AdvFeatures.h"
#include "manager/mail/DlgSpelling.h"
#include "manager/mail/Mail.h"
#include "manager/projects/DlgSendMessage.h"
#include "manager/tests/gui/LookupFormTest.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// Runs the spelling check in the mail dialogs and plays the user's part in the windows it opens.
// Script starts an action and sorts the modal windows that appear: message boxes are confirmed and
// their texts returned, spelling dialogs go to one callback and other windows to a second. Inside
// the callbacks MarkedWord reads from the editor which word the check has reached. The expected
// words and corrections rest on the US English dictionary installed on the machine, except in the
// test that points the checker at an empty folder.
constexpr const char* kComplete = "Spelling: The spelling check is complete.";

// A wrong name is reported here by name, but the null pointer is still returned. Callers use the
// result at once, so the button has to exist in the window.
QPushButton* Button(QWidget& window, const char* name) {
  auto* button = window.findChild<QPushButton*>(name);
  EXPECT_NE(button, nullptr) << name;
  return button;
}

// The corrections in the order of the list, so the first element is the one the dictionary puts
// first.
std::vector<std::string> Suggestions(const CDlgSpelling& dialog) {
  std::vector<std::string> texts;
  for (int row = 0; row < dialog.SuggestionList()->count(); ++row)
    texts.push_back(dialog.SuggestionList()->item(row)->text().toStdString());
  return texts;
}

// Looks for the exact word at any place in the list, for tests that do not depend on how the
// dictionary ranks its corrections.
bool Offers(const CDlgSpelling& dialog, const std::string& word) {
  const std::vector<std::string> texts = Suggestions(dialog);
  return std::find(texts.begin(), texts.end(), word) != texts.end();
}

// The word the editor shows marked: underlined with the spelling wave, the
// caret before it, and nothing else marked.
std::string MarkedWord(const QPlainTextEdit& editor) {
  // Each mismatch returns its own text in angle brackets, such as "<0 marks>", so a failed
  // comparison tells which of the conditions did not hold.
  const QList<QTextEdit::ExtraSelection> marks = editor.extraSelections();
  if (marks.size() != 1) return "<" + std::to_string(marks.size()) + " marks>";
  if (marks.front().format.underlineStyle() != QTextCharFormat::SpellCheckUnderline) return "<no wave>";
  if (editor.textCursor().position() != marks.front().cursor.selectionStart()) return "<caret elsewhere>";
  return marks.front().cursor.selectedText().toStdString();
}

// Holds the templates form for the tests that store a letter. The others use only Script and the
// helpers above and build their own dialog or editor.
class MailSpellingTest : public LookupFormTest {
 protected:
  void SetUp() override {
    LookupFormTest::SetUp();
    form_.show();
    form_.OnRefresh();
  }

  // Runs the action; `spell` gets each spelling dialog, `other` every other
  // window but the boxes, which are noted and confirmed.
  std::vector<std::string> Script(const std::function<void()>& action, const std::function<void(CDlgSpelling&)>& spell,
                                  const std::function<void(QWidget&)>& other = {}) {
    // The script must exist before the action starts, because the action blocks in the modal
    // windows that the script answers.
    ModalScript script([&](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) return ModalScript::Click(*box);
      if (auto* dialog = qobject_cast<CDlgSpelling*>(&modal)) return spell(*dialog);
      if (other) return other(modal);
      // A window nobody expected is a failure, but it is also closed, since the action would
      // otherwise wait for it without end.
      ADD_FAILURE() << "opened " << modal.metaObject()->className();
      modal.close();
    });
    action();
    return script.Boxes();
  }

  CMailPatternForm form_;
};

// Two nested modal dialogs are at work: the template dialog opened by OnAdd, and over it the
// spelling dialog opened by its button. The second callback fills in the template and starts the
// check, the first walks through the unknown words.
TEST_F(MailSpellingTest, TheTemplateEditorMarksUnknownWordsAndStoresTheCorrectedLetter) {
  // Four stops for the checker: two misspelled words, then a name the dictionary does not know,
  // which occurs twice so that Ignore and Ignore All can be told apart.
  const QString letter =
      "Dear candidate,\nWe recieve your resume and invite you to an intervew at Hirobe.\nHirobe staff";
  std::vector<std::string> steps;
  const std::vector<std::string> boxes =
      Script([this] { form_.OnAdd(); },
             [&](CDlgSpelling& spelling) {
               // The spelling dialog's parent is the template dialog, which leads to the editor
               // being checked.
               auto* editor = qobject_cast<CDlgMailPattern*>(spelling.parentWidget())->LetterEdit();
               // 1: the first unknown word, marked, with the dictionary's best correction ready.
               steps.push_back(MarkedWord(*editor) + " / " + spelling.WordEdit()->text().toStdString() + " / " +
                               spelling.ChangeToEdit()->text().toStdString());
               EXPECT_EQ(Suggestions(spelling).front(), "receive");
               WindowSnapshots::Save(spelling.parentWidget(), "MailTemplateSpellingMarkedWord");
               WindowSnapshots::Save(&spelling, "SpellingDialog");
               Button(spelling, "change")->click();
               // 2: a correction chosen from the list.
               steps.push_back(MarkedWord(*editor));
               EXPECT_TRUE(Offers(spelling, "interview"));
               // Selecting an entry copies it into the field that Change takes its word from, as
               // the next check shows.
               spelling.SuggestionList()->setCurrentItem(
                   spelling.SuggestionList()->findItems("interview", Qt::MatchExactly).front());
               EXPECT_EQ(spelling.ChangeToEdit()->text(), "interview");
               Button(spelling, "change")->click();
               // 3: Ignore passes one occurrence, Ignore All every further one.
               steps.push_back(MarkedWord(*editor) + " at " + std::to_string(editor->textCursor().position()));
               Button(spelling, "ignore")->click();
               steps.push_back(MarkedWord(*editor) + " at " + std::to_string(editor->textCursor().position()));
               Button(spelling, "ignoreAll")->click();
               // Ignore All passes the last unknown word, so the dialog is expected to have closed
               // itself by the time the click returns.
               steps.push_back(spelling.isVisible() ? "still open" : "closed");
             },
             [&](QWidget& modal) {
               auto* dialog = qobject_cast<CDlgMailPattern*>(&modal);
               ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
               dialog->NameEdit()->setText("Invitation");
               dialog->SubjectEdit()->setText("Your interview");
               dialog->LetterEdit()->setPlainText(letter);
               // The button is fetched here but clicked only from the deferred call below.
               auto* spell = Button(*dialog, "spelling");
               EXPECT_EQ(spell->text(), "Spelling");
               EXPECT_FALSE(spell->icon().isNull());
               WindowSnapshots::Save(dialog, "MailTemplateEditor");
               // Pressed from the editor's own event loop, so that this script is free
               // to answer the spelling dialog and the closing message.
               ModalScript::Later(dialog, [dialog, spell] {
                 spell->click();
                 // The click returns after the whole check is over, so no mark may remain on the
                 // letter when OK stores it.
                 EXPECT_EQ(dialog->LetterEdit()->extraSelections().size(), 0);
                 dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
               });
             });
  // The closing message comes once for the whole check, not once for each word.
  EXPECT_EQ(boxes, (std::vector<std::string>{kComplete}));
  // The positions count from the start of the corrected letter. The first line takes 16 characters
  // with its line break and 57 more stand before the name, which gives 73; with "intervew" still
  // uncorrected it would be 72. The name, the full stop and the line break add 8, hence 81.
  EXPECT_EQ(steps, (std::vector<std::string>{"recieve / recieve / receive", "intervew", "Hirobe at 73", "Hirobe at 81",
                                             "closed"}));
  const std::string corrected =
      "Dear candidate,\nWe receive your resume and invite you to an interview at Hirobe.\nHirobe staff";
  // Both corrections are in the stored text, the name is left as it was, and the line breaks are
  // kept.
  EXPECT_EQ(Sql("SELECT name || '|' || subject || '|' || pattern FROM mail_pattern"),
            "Invitation|Your interview|" + corrected);

  // Read back from the database into the editor.
  form_.OnRefresh();
  ASSERT_EQ(form_.List()->GetItemCount(), 1);
  form_.List()->SelectRow(0);
  WithDialog<CDlgMailPattern>([this] { form_.OnEdit(); },
                              [&](CDlgMailPattern& dialog) {
                                EXPECT_EQ(dialog.NameEdit()->text(), "Invitation");
                                EXPECT_EQ(dialog.SubjectEdit()->text(), "Your interview");
                                EXPECT_EQ(dialog.LetterEdit()->toPlainText().toStdString(), corrected);
                                // A dialog opened to edit a stored template has its checker
                                // started as well, not just one opened to add.
                                EXPECT_TRUE(dialog.Spelling().IsSpellStarted());
                                dialog.reject();
                              });
}

// The dialog is shown without a modal loop of its own, so the test can click its button directly
// and needs no deferred call.
TEST_F(MailSpellingTest, TheSendMailDialogChecksItsLetterAndALetterWithoutUnknownWordsIsCompleteAtOnce) {
  CMail mail("jane@example.com", "Offer", std::nullopt);
  mail.SetLetterText("We are plesed to offer you the job.");
  mail.show();
  auto* letter = mail.findChild<QPlainTextEdit*>("letter");
  ASSERT_NE(letter, nullptr);
  std::vector<std::string> marked;
  const std::vector<std::string> boxes = Script([&] { Button(mail, "spelling")->click(); },
                                                [&](CDlgSpelling& spelling) {
                                                  marked.push_back(MarkedWord(*letter));
                                                  EXPECT_TRUE(Offers(spelling, "pleased"));
                                                  // The correction is typed in rather than picked from
                                                  // the list; Change takes whatever the field holds.
                                                  spelling.ChangeToEdit()->setText("pleased");
                                                  Button(spelling, "change")->click();
                                                });
  EXPECT_EQ(marked, (std::vector<std::string>{"plesed"}));
  EXPECT_EQ(boxes, (std::vector<std::string>{kComplete}));
  EXPECT_EQ(letter->toPlainText(), "We are pleased to offer you the job.");

  // Nothing unknown left: no spelling dialog, only the message.
  EXPECT_EQ(Script([&] { Button(mail, "spelling")->click(); },
                   [](CDlgSpelling& spelling) {
                     ADD_FAILURE() << "the spelling dialog opened";
                     spelling.reject();
                   }),
            (std::vector<std::string>{kComplete}));
  // Cancel stops the check where it is, without the message.
  letter->setPlainText("Thanks agian and agian");
  // The same wrong word stands there twice, and Cancel is pressed at the first. The empty result
  // shows that no closing message follows.
  EXPECT_EQ(Script([&] { Button(mail, "spelling")->click(); },
                   [&](CDlgSpelling& spelling) { Button(spelling, "cancel")->click(); }),
            (std::vector<std::string>{}));
  EXPECT_EQ(letter->toPlainText(), "Thanks agian and agian");
  // A cancelled check also takes its mark off the word it had stopped at.
  EXPECT_TRUE(letter->extraSelections().isEmpty());
  mail.hide();
}

// Uses the checker on a bare editor, because its constructor takes the folder to search for the
// dictionary, here an empty temporary one.
TEST_F(MailSpellingTest, WithoutADictionaryTheEditorStaysUsableAndTheCheckShowsACOMError) {
  TemporaryFolder empty("kvspell");
  QPlainTextEdit editor;
  editor.setPlainText("We recieve");
  CAdvFeatures spelling(&editor, empty.path());
  std::vector<std::string> messages;
  // The missing dictionary is reported in an error dialog and not in a message box, so it arrives
  // in the last callback and the returned list stays empty.
  const std::vector<std::string> started = Script([&] { spelling.InitSpell(); }, [](CDlgSpelling&) {},
                                                  [&](QWidget& modal) {
                                                    auto* dialog = qobject_cast<CErrorMessageDlg*>(&modal);
                                                    ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
                                                    messages.push_back(dialog->GetText());
                                                    WindowSnapshots::Save(dialog, "SpellingWithoutDictionary");
                                                    dialog->accept();
                                                  });
  EXPECT_TRUE(started.empty());
  // The message names the folder that was searched and the package to install, so the user can put
  // it right.
  EXPECT_EQ(messages,
            (std::vector<std::string>{"No US English spelling dictionary (en_US.aff, en_US.dic) was found in " +
                                      empty.path() + ". Install the package hunspell-en-us to check spelling."}));
  EXPECT_FALSE(spelling.IsSpellStarted());
  // Starting the check after the failed start gives an error in a message box. No callback for
  // other windows is passed, so a second error dialog would count as a failure.
  EXPECT_EQ(Script([&] { spelling.SpellCheck(); }, [](CDlgSpelling& dialog) { dialog.reject(); }),
            (std::vector<std::string>{"Hirobe 3.4: Code = 80004003. Source = Spell checker.\r\n"
                                      "Description = The spell checker is not started: no dictionary."}));
  // Neither attempt may change the text or lock the editor: a letter can still be written without
  // a dictionary.
  EXPECT_EQ(editor.toPlainText(), "We recieve");
  EXPECT_TRUE(editor.isEnabled());
}

}  // namespace

// Stands after the unnamed namespace has closed, but its names stay visible to the end of the
// file, so the fixture and the helpers can be used here too.
TEST_F(MailSpellingTest, TheNoteDialogChecksItsText) {
  CDlgSendMessage note(CDlgSendMessage::kNote, "", 0, 1);
  note.SetText("Candidate has a strong backround in sales.");
  note.show();
  std::vector<std::string> marked;
  const std::vector<std::string> boxes = Script([&] { Button(note, "spelling")->click(); },
                                                [&](CDlgSpelling& spelling) {
                                                  // This dialog hands out its editor by reference, so
                                                  // no search by object name is needed.
                                                  marked.push_back(MarkedWord(note.TextEdit()));
                                                  EXPECT_TRUE(Offers(spelling, "background"));
                                                  spelling.ChangeToEdit()->setText("background");
                                                  Button(spelling, "change")->click();
                                                });
  EXPECT_EQ(marked, (std::vector<std::string>{"backround"}));
  EXPECT_EQ(boxes, (std::vector<std::string>{kComplete}));
  // Only the marked word is replaced; the text around it, with its final full stop, stays the
  // same.
  EXPECT_EQ(note.TextEdit().toPlainText(), "Candidate has a strong background in sales.");
  note.hide();
}
