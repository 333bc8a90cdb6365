// The list editor on a list file of the program folder: what it shows of the
// file, Add, Edit and Remove written back on OK, the question on Cancel after
// a change, and a file that cannot be written.

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "SettingsWindowFixture.h"
#include "server/gui/ItemEditDlg.h"
#include "server/gui/ListEditorDlg.h"
#include "testing/gui/MarkupAudit.h"
#include "testing/gui/ModalScript.h"

namespace {

// Drives the real list editor dialog through its widgets and compares what it shows with the list
// file in a temporary program folder. A test writes the file, opens the editor, clicks its buttons
// and closes it with accept or reject. Windows that open on top, the item editor and the message
// boxes, block the click or call that opened them, so a ModalScript that answers them has to be in
// place beforehand. Changes stay in the dialog until they are saved, so the file is read after
// closing.
class ListEditorTest : public SettingsWindowFixture {
 protected:
  // An empty folder stands for the fixture's program folder. The editor is shown without blocking,
  // so the test goes on and can later ask whether it is still visible.
  std::unique_ptr<CListEditorDlg> OpenEditor(const std::string& folder = {}) {
    auto editor =
        std::make_unique<CListEditorDlg>("Keyword list", "Add, edit or remove keywords from filter", "BadWords.dat",
                                         QString::fromStdString(folder.empty() ? folder_.path() : folder));
    editor->show();
    return editor;
  }

  // Widgets are found by object name, and findChild gives null for an unknown one; renaming a
  // widget in the dialog needs the same change here.
  static QListWidget* List(CListEditorDlg& editor) { return editor.findChild<QListWidget*>("entryList"); }
  static QPushButton* Button(CListEditorDlg& editor, const char* name) { return editor.findChild<QPushButton*>(name); }
  static QStringList Shown(CListEditorDlg& editor) {
    QStringList shown;
    for (int i = 0; i < List(editor)->count(); ++i) shown << List(editor)->item(i)->text();
    return shown;
  }
  static QString Selected(CListEditorDlg& editor) {
    QListWidgetItem* item = List(editor)->currentItem();
    return item ? item->text() : QString();
  }

  // Clicks Add or Edit and types `text` into the item editor that opens, with OK.
  static void EnterItem(CListEditorDlg& editor, const char* button, const QString& text) {
    // Has to exist before the click below, which returns once the item editor has closed.
    // ASSERT_NE leaves just this lambda, not the test.
    ModalScript script([&](QWidget& window) {
      auto* item = qobject_cast<CItemEditDlg*>(&window);
      ASSERT_NE(item, nullptr);
      TypeInto(item->findChild<QLineEdit*>("itemText"), text);
      item->accept();
    });
    Button(editor, button)->click();
  }
};

TEST_F(ListEditorTest, AddEditAndRemoveReachTheFile) {
  // Holds what reading must cope with: unsorted lines, a second spelling of apple, an empty line
  // and a last line without a line end.
  WriteProgramFile("BadWords.dat", "pear\r\napple\r\nApple\r\n\r\ncherry");
  auto editor = OpenEditor();
  EXPECT_EQ(Shown(*editor), (QStringList{"apple", "cherry", "pear"}));

  EnterItem(*editor, "addButton", "banana");
  EXPECT_EQ(Shown(*editor), (QStringList{"apple", "banana", "cherry", "pear"}));
  EXPECT_EQ(Selected(*editor), "banana");

  List(*editor)->setCurrentRow(0);
  EnterItem(*editor, "editButton", "zucchini");
  // An edited entry keeps its row although zucchini would sort last; the file later shows the same
  // order.
  EXPECT_EQ(Shown(*editor), (QStringList{"zucchini", "banana", "cherry", "pear"}));

  // Row 2 is cherry. After its removal the selection moves to the row before it, banana.
  List(*editor)->setCurrentRow(2);
  Button(*editor, "removeButton")->click();
  EXPECT_EQ(Shown(*editor), (QStringList{"zucchini", "banana", "pear"}));
  EXPECT_EQ(Selected(*editor), "banana");

  EnterItem(*editor, "addButton", "PEAR");
  EXPECT_EQ(Selected(*editor), "pear") << "an entry there in another case is selected, not added";
  EXPECT_EQ(Shown(*editor).size(), 3);

  editor->accept();
  // Saving does not reset the mark, so the caller can still tell after OK that the list was
  // changed.
  EXPECT_TRUE(editor->IsChanged());
  EXPECT_EQ(ReadProgramFile("BadWords.dat"), "zucchini\r\nbanana\r\npear\r\n");
}

TEST_F(ListEditorTest, RemovingTheLastEntryDisablesEditAndRemoveUntilAnAdd) {
  WriteProgramFile("BadWords.dat", "only\r\n");
  auto editor = OpenEditor();
  List(*editor)->setCurrentRow(0);
  Button(*editor, "removeButton")->click();
  EXPECT_FALSE(Button(*editor, "editButton")->isEnabled());
  EXPECT_FALSE(Button(*editor, "removeButton")->isEnabled());
  EnterItem(*editor, "addButton", "again");
  EXPECT_TRUE(Button(*editor, "editButton")->isEnabled());
  EXPECT_TRUE(Button(*editor, "removeButton")->isEnabled());
  // No row is chosen here first: the added entry is already the selected one, and Remove acts on
  // it.
  Button(*editor, "removeButton")->click();
  EXPECT_TRUE(Shown(*editor).isEmpty());
}

TEST_F(ListEditorTest, EmptyItemCannotBeConfirmed) {
  QString text = "kept";
  CItemEditDlg item("Edit Item", text);
  item.show();
  TypeInto(item.findChild<QLineEdit*>("itemText"), "");
  // Empties the field whatever typing an empty text did to the initial "kept".
  item.findChild<QLineEdit*>("itemText")->clear();
  item.accept();
  EXPECT_TRUE(item.isVisible());
  // The dialog hands its text back through this variable, which a refused OK must leave alone.
  EXPECT_EQ(text, "kept");
}

TEST_F(ListEditorTest, CancelAfterAChangeAsksWhetherToSave) {
  struct Case {
    QMessageBox::StandardButton answer;
    // Whether the editor is gone after the answer; Cancel takes back the closing and keeps the
    // entries on screen.
    bool closed;
    std::string file;
  };
  const Case cases[] = {
      {QMessageBox::Yes, true, "casino\r\nurgent\r\n"},
      {QMessageBox::No, true, "urgent\r\n"},
      {QMessageBox::Cancel, false, "urgent\r\n"},
  };
  for (const Case& c : cases) {
    // Written anew for each answer, because the Yes case leaves casino in the file.
    WriteProgramFile("BadWords.dat", "urgent\r\n");
    auto editor = OpenEditor();
    EnterItem(*editor, "addButton", "casino");
    // Created after EnterItem, whose own script has ended by then, so this one meets the question
    // and not the item editor.
    ModalScript script([&](QWidget& window) {
      auto* box = qobject_cast<QMessageBox*>(&window);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), QMessageBox::Question);
      box->button(c.answer)->click();
    });
    editor->reject();
    EXPECT_EQ(script.Boxes(), std::vector<std::string>{"Hirobe Setup: Would you like to save changes?"});
    EXPECT_EQ(editor->isVisible(), !c.closed);
    EXPECT_EQ(ReadProgramFile("BadWords.dat"), c.file);
    // The mark stays set even after No, when the file has kept its old content.
    EXPECT_TRUE(editor->IsChanged());
  }
}

TEST_F(ListEditorTest, UnwritableListFileGivesItsMessage) {
  MakeUnwritable("BadWords.dat");
  auto editor = OpenEditor();
  // A list file that cannot be used still opens an editor, with no entries and no message at this
  // point.
  EXPECT_TRUE(Shown(*editor).isEmpty());
  EnterItem(*editor, "addButton", "casino");
  ModalScript script([](QWidget& box) { ModalScript::Click(static_cast<QMessageBox&>(box)); });
  editor->accept();
  EXPECT_EQ(script.Boxes(), std::vector<std::string>{"Hirobe Setup: Can't write file: " + folder_.Join("BadWords.dat") +
                                                     ". The changes are not saved."});
  EXPECT_TRUE(editor->isVisible()) << "the entries stay to be saved again or dropped";
  EXPECT_TRUE(editor->IsChanged());
}

// The message names a path whose folder looks like HTML as it is written.
TEST_F(ListEditorTest, UnwritableListFileInAFolderNamedLikeHtmlIsNamedAsWritten) {
  // One tag and one entity: read as rich text they would show as a bold word and as "5 < 6", not
  // as written.
  const QStringList markup = {"<b>bold</b>", "5 &lt; 6"};
  // The slash in the closing tag splits the name into two nested folders, "<b>bold<" and "b> 5
  // &lt; 6", which create_directories makes together.
  const std::string folder = folder_.Join(markup.join(' ').toStdString());
  // A folder stands where the list file should be, so opening it for writing fails whatever rights
  // the user has.
  std::filesystem::create_directories(folder + "/BadWords.dat");
  auto editor = OpenEditor(folder);
  EnterItem(*editor, "addButton", "casino");
  // Replaced by the script when a box opens; if none does, this text remains and fails the check.
  std::vector<std::string> findings = {"no box"};
  ModalScript script([&](QWidget& box) {
    // Searched while the box is still open; the click on the next line closes it.
    findings = FindMarkupReadAsRichText(markup);
    ModalScript::Click(static_cast<QMessageBox&>(box));
  });
  editor->accept();
  EXPECT_EQ(findings, std::vector<std::string>{});
  EXPECT_EQ(script.Boxes(), std::vector<std::string>{"Hirobe Setup: Can't write file: " + folder +
                                                     "/BadWords.dat. The changes are not saved."});
}

}  // namespace
