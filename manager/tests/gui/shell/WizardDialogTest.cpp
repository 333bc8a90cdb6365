/*
 * Tests the wizard frame, CWizardDialog, and its talk with the pages it shows. ScriptedWizard
 * fills a frame with pages that give fixed answers and write down the hooks they are asked; a
 * string of keys then calls the frame's handlers, and the test compares the shown page, the
 * buttons, the result or the log. Tables of such cases cover moving, finishing, closing and the
 * order of the hooks. The last tests run the frame modally with ordinary pages, where a
 * ModalScript does the clicking and typing while DoModal waits.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/WizardDialog.h"
#include "manager/controls/WizardPage.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// How a page answers the frame's hooks.
struct PageScript {
  // In next and back, 0 lets the frame take the neighbouring page and a page's id makes it jump
  // there, so 103 leads from the first page straight to the third. A next of -1, or an id no page
  // has, keeps the shown page.
  int next = 0;
  int back = 0;
  bool killActive = true;
  bool queryCancel = true;
  bool finish = true;
  bool initPage = true;
};

// A page that answers as scripted and notes each hook asked ("b:Next").
class ScriptedPage : public CWizardPage {
 public:
  // The log is held by reference and shared by the wizard's pages, so entries of different pages
  // stand in the order of the calls. It must outlive the page.
  ScriptedPage(std::string name, PageScript script, std::vector<std::string>& log)
      : CWizardPage(0), name_(std::move(name)), script_(script), log_(log) {}

  bool OnInitPage() override { return Note("InitPage", script_.initPage); }
  void OnDestroyPage() override { Note("DestroyPage"); }
  bool OnKillActive() override { return Note("KillActive", script_.killActive); }
  void OnSetActive() override { Note("SetActive"); }
  bool OnQueryCancel() override { return Note("QueryCancel", script_.queryCancel); }
  int OnWizardBack() override { return Note("Back", script_.back); }
  int OnWizardNext() override { return Note("Next", script_.next); }
  bool OnWizardFinish() override { return Note("Finish", script_.finish); }

 private:
  // The hook is logged before its answer goes back, so a refusal is in the log as well. T comes
  // from the answer, bool or int; hooks that return nothing leave it out and get the bool default.
  template <typename T = bool>
  T Note(const char* hook, T answer = {}) {
    log_.push_back(name_ + ":" + hook);
    return answer;
  }

  std::string name_;
  PageScript script_;
  std::vector<std::string>& log_;
};

// A wizard of scripted pages "a", "b", "c"... with ids 101, 102, 103...,
// started but not shown.
class ScriptedWizard {
 public:
  explicit ScriptedWizard(const std::vector<PageScript>& scripts) {
    for (size_t i = 0; i < scripts.size(); ++i) {
      // Name and id both follow from the index: i = 2 gives page "c" with id 103.
      pages_.push_back(std::make_unique<ScriptedPage>(std::string(1, char('a' + i)), scripts[i], log_));
      wizard_.AddPage(pages_.back().get(), 101 + static_cast<int>(i));
    }
    // Called directly in place of DoModal, so the first page is built and made active without an
    // event loop.
    wizard_.OnInitDialog();
  }

  // N Next, B Back, F Finish, C Close.
  void Play(const std::string& keys) {
    // The keys call the frame's handlers and do not click its buttons, so a disabled button does
    // not stop them. That is how "NNN" can ask for Next on the last page.
    for (char key : keys) {
      if (key == 'N') wizard_.OnNext();
      if (key == 'B') wizard_.OnBack();
      if (key == 'F') wizard_.OnFinish();
      if (key == 'C') wizard_.reject();
    }
  }

  // The one page not hidden, -1 when none or several.
  int ShownPage() const {
    // The first page not hidden stores its index; a second one turns the value into -2, which
    // further pages leave at -2. Both -1 and -2 come out as -1. isHidden is used because in a
    // wizard that is not shown, isVisible is false for its pages.
    int shown = -1;
    for (size_t i = 0; i < pages_.size(); ++i)
      if (!pages_[i]->isHidden()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown < 0 ? -1 : shown;
  }

  // "1" or "0" for Back, Next and Finish enabled.
  std::string Buttons() const {
    std::string states;
    // The order fixes the meaning of the digits: "010" is Next alone, "101" is Back and Finish.
    for (int id : {CWizardDialog::kIdBack, CWizardDialog::kIdNext, CWizardDialog::kIdFinish})
      states += wizard_.GetButton(id)->isEnabled() ? "1" : "0";
    return states;
  }

  std::string Log() const {
    std::string text;
    for (const std::string& entry : log_) text += (text.empty() ? "" : " ") + entry;
    return text;
  }

  void ClearLog() { log_.clear(); }
  CWizardDialog& Wizard() { return wizard_; }

 private:
  // Members are destroyed in reverse order: first the wizard that was given pointers to the pages,
  // then the pages that refer to the log, then the log.
  std::vector<std::string> log_;
  std::vector<std::unique_ptr<ScriptedPage>> pages_;
  CWizardDialog wizard_{212};
};

TEST(WizardDialogTest, PagesAndButtonsFollowTheHooksAnswers) {
  struct Case {
    const char* label;
    std::vector<PageScript> scripts;
    const char* keys;
    int shown;
    const char* buttons;  // Back, Next, Finish
    int result;           // 0 while the wizard is open
  };
  // Its defaults agree to everything, so a row spells out only the answer that matters to it.
  const PageScript plain;
  const std::vector<PageScript> three = {plain, plain, plain};
  const std::vector<Case> cases = {
      {"a one-page wizard can only finish", {plain}, "", 0, "001", 0},
      {"a wizard starts on its first page", three, "", 0, "010", 0},
      {"next to a middle page", three, "N", 1, "110", 0},
      {"next to the last page", three, "NN", 2, "101", 0},
      {"next on the last page does nothing", three, "NNN", 2, "101", 0},
      {"back on the first page does nothing", three, "B", 0, "010", 0},
      {"leaving the last page backwards leaves Finish on", three, "NNB", 1, "111", 0},
      {"reaching the first page turns Finish off", three, "NNBB", 0, "010", 0},
      {"next jumps to a page by its id", {{.next = 103}, plain, plain}, "N", 2, "101", 0},
      {"an id no page has does nothing", {{.next = 999}, plain, plain}, "N", 0, "010", 0},
      {"-1 stays", {{.next = -1}, plain, plain}, "N", 0, "010", 0},
      {"back jumps to a page by its id", {plain, plain, {.back = 101}}, "NNB", 0, "010", 0},
      {"a page that will not be left stays on next", {plain, {.killActive = false}, plain}, "NN", 1, "110", 0},
      {"... on back", {plain, {.killActive = false}, plain}, "NB", 1, "110", 0},
      {"... and on finish", {plain, {.killActive = false}, plain}, "NF", 1, "110", 0},
      {"a page that fails its start is not shown", {plain, {.initPage = false}, plain}, "N", 0, "010", 0},
      {"finish ends the wizard", three, "NF", 1, "110", CWizardDialog::kIdFinish},
      {"a page that will not finish keeps it open", {{.finish = false}, plain, plain}, "NF", 1, "110", 0},
      {"close ends the wizard", three, "NC", 1, "110", IDCANCEL},
      {"a page that will not close keeps it open", {plain, {.queryCancel = false}, plain}, "NC", 1, "110", 0},
      {"a page never shown is not asked to close", {plain, {.queryCancel = false}, plain}, "C", 0, "010", IDCANCEL},
  };
  for (const Case& c : cases) {
    // A fresh wizard for the row, so neither its pages nor its buttons carry anything over from
    // the one before.
    ScriptedWizard wizard(c.scripts);
    wizard.Play(c.keys);
    EXPECT_EQ(wizard.ShownPage(), c.shown) << c.label;
    // The frame's own record must agree with the page that is really unhidden, so both are held
    // against the same number.
    EXPECT_EQ(wizard.Wizard().GetActiveIndex(), c.shown) << c.label;
    EXPECT_EQ(wizard.Buttons(), c.buttons) << c.label;
    EXPECT_EQ(wizard.Wizard().result(), c.result) << c.label;
  }
}

TEST(WizardDialogTest, HooksAreAskedInOrderAndOnlyOfBuiltPages) {
  struct Case {
    const char* label;
    std::vector<PageScript> scripts;
    const char* keys;
    const char* log;
  };
  const PageScript plain;
  // The new page is built before the shown one is asked to leave, so a page that fails its start
  // leaves the old one active. In "NBN" the second N logs no b:InitPage, as b is already built. No
  // row with three pages goes as far as c, so c is missing from their logs, even where finish or
  // close asks the built pages.
  const std::vector<Case> cases = {
      {"the start builds and shows the first page only", {plain, plain, plain}, "", "a:InitPage a:SetActive"},
      {"next builds the new page before the shown one is left",
       {plain, plain, plain},
       "N",
       "a:InitPage a:SetActive a:Next b:InitPage a:KillActive b:SetActive"},
      {"a page is built once however often it is shown",
       {plain, plain},
       "NBN",
       "a:InitPage a:SetActive a:Next b:InitPage a:KillActive b:SetActive b:Back b:KillActive a:SetActive "
       "a:Next a:KillActive b:SetActive"},
      {"finish asks the shown page to leave, then every built page in list order",
       {plain, plain, plain},
       "NF",
       "a:InitPage a:SetActive a:Next b:InitPage a:KillActive b:SetActive b:KillActive a:Finish b:Finish"},
      {"the first page that will not finish stops the asking",
       {{.finish = false}, plain},
       "NF",
       "a:InitPage a:SetActive a:Next b:InitPage a:KillActive b:SetActive b:KillActive a:Finish"},
      {"close asks every built page in list order",
       {plain, plain, plain},
       "NC",
       "a:InitPage a:SetActive a:Next b:InitPage a:KillActive b:SetActive a:QueryCancel b:QueryCancel"},
  };
  for (const Case& c : cases) {
    ScriptedWizard wizard(c.scripts);
    wizard.Play(c.keys);
    EXPECT_EQ(wizard.Log(), c.log) << c.label;
  }
}

TEST(WizardDialogTest, TheEndTakesDownEveryBuiltPageThatAgrees) {
  ScriptedWizard wizard({{}, {.killActive = false}, {}});
  wizard.Play("N");
  // Drops the entries of the start and of the step to b, leaving just those of the end.
  wizard.ClearLog();
  wizard.Wizard().OnDestroy();
  // Page a agrees and is destroyed although it is not the shown one. Page b refuses to leave, so
  // it gets no DestroyPage and stays created; c was never built and is not asked.
  EXPECT_EQ(wizard.Log(), "a:KillActive a:DestroyPage b:KillActive");
  EXPECT_FALSE(wizard.Wizard().GetPage(0)->IsCreated());
  EXPECT_TRUE(wizard.Wizard().GetPage(1)->IsCreated());
  EXPECT_FALSE(wizard.Wizard().GetPage(2)->IsCreated());
}

TEST(WizardDialogTest, PagesAreReachedByIndexAndId) {
  ScriptedWizard wizard({{}, {}, {}});
  CWizardDialog& frame = wizard.Wizard();
  EXPECT_EQ(frame.GetPageCount(), 3);
  // Three pages have the indexes 0 to 2, so 3 is the first one refused.
  EXPECT_FALSE(frame.SetActivePage(3)) << "an index beyond the pages";
  EXPECT_EQ(frame.GetActiveIndex(), 0);
  EXPECT_TRUE(frame.SetActivePage(2));
  EXPECT_EQ(wizard.ShownPage(), 2);
  // Still the buttons of the first page, although the last one is shown; a caller of SetActivePage
  // sets them itself.
  EXPECT_EQ(wizard.Buttons(), "010") << "SetActivePage leaves the buttons";
  EXPECT_EQ(frame.GetPage(2)->GetPageIndex(), 2);
  EXPECT_TRUE(frame.ShowPageById(102));
  EXPECT_EQ(wizard.ShownPage(), 1);
  EXPECT_FALSE(frame.ShowPageById(999));
  EXPECT_EQ(frame.FindPage(103), frame.GetPage(2));
  EXPECT_EQ(frame.FindPage(999), nullptr);
  EXPECT_EQ(frame.GetPageIndex(nullptr), -1);
  // Goes from index 1 to 2, which also shows that the failed call for id 999 left the page where
  // it was.
  frame.ShowNextPage();
  EXPECT_EQ(wizard.ShownPage(), 2);
  // Next stays on and Finish off even here on the last page, whereas OnNext ends with "101" there.
  EXPECT_EQ(wizard.Buttons(), "110") << "ShowNextPage turns Back on";
  frame.ShowNextPage();
  EXPECT_EQ(wizard.ShownPage(), 2) << "nothing after the last page";
  EXPECT_TRUE(frame.ShowFirstPage());
  EXPECT_EQ(wizard.ShownPage(), 0);
  // Going to the first page turns Back off again.
  EXPECT_EQ(wizard.Buttons(), "010");
}

TEST(WizardDialogTest, FinishAndNextShareTheirPlaceAndTakeTexts) {
  CWizardDialog frame(263);
  frame.ShowFinish(false);
  // This frame is not shown, so isHidden tells which button was put away; isVisible would be false
  // for both. One of the two is hidden in either state.
  EXPECT_TRUE(frame.GetButton(CWizardDialog::kIdFinish)->isHidden());
  EXPECT_FALSE(frame.GetButton(CWizardDialog::kIdNext)->isHidden());
  frame.ShowFinish(true);
  EXPECT_FALSE(frame.GetButton(CWizardDialog::kIdFinish)->isHidden());
  EXPECT_TRUE(frame.GetButton(CWizardDialog::kIdNext)->isHidden());
  frame.SetFinishText("Export");
  frame.SetNextText("Start");
  EXPECT_EQ(frame.GetButton(CWizardDialog::kIdFinish)->text(), "Export");
  EXPECT_EQ(frame.GetButton(CWizardDialog::kIdNext)->text(), "Start");
  frame.EnableBack(true);
  EXPECT_TRUE(frame.GetButton(CWizardDialog::kIdBack)->isEnabled());
}

// A page with a title and a field, as the client's pages are.
class SamplePage : public CWizardPage {
 public:
  SamplePage(const QString& title, const QString& field) : CWizardPage(0), title_(title), field_(field) {}

  bool OnQueryCancel() override { return mayClose; }

  // Public, so that a test can change the page's answer while the wizard is open.
  bool mayClose = true;

 protected:
  // The controls are made when the page is created, not in the constructor, and the base is called
  // last, once they exist. No font is set here, yet a test finds the title bold and 16 pixels
  // high, so that look is given by the frame's side.
  bool OnInitDialog() override {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(title_, this);
    // The name by which the test finds this label again.
    title->setObjectName("title");
    layout->addWidget(title);
    layout->addWidget(new QLabel(field_, this));
    layout->addWidget(new QLineEdit(this));
    layout->addStretch(1);
    setMinimumSize(420, 220);
    return CWizardPage::OnInitDialog();
  }

 private:
  QString title_;
  QString field_;
};

TEST(WizardDialogTest, ClickingThroughAWizard) {
  // The pages are declared before the frame and so outlive it; AddPage is given just their
  // addresses.
  SamplePage first("Export Wizard - Step 1 of 2", "First name:");
  SamplePage second("Export Wizard - Step 2 of 2", "Separator:");
  CWizardDialog frame(263);
  frame.setObjectName("Wizard");
  frame.AddPage(&first, 264);
  frame.AddPage(&second, 293);
  std::vector<std::string> seen;
  // Has to stand before DoModal, which returns only when the wizard has ended; the steps run while
  // it is open.
  ModalScript script(
      [&](QWidget&) {
        QPushButton* back = frame.GetButton(CWizardDialog::kIdBack);
        QPushButton* next = frame.GetButton(CWizardDialog::kIdNext);
        QPushButton* finish = frame.GetButton(CWizardDialog::kIdFinish);
        WindowSnapshots::Save(&frame, "Wizard-step1");
        EXPECT_FALSE(back->isEnabled());
        EXPECT_FALSE(finish->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_TRUE(second.isVisible());
        EXPECT_FALSE(first.isVisible());
        EXPECT_TRUE(finish->isEnabled());
        WindowSnapshots::Save(&frame, "Wizard-step2");
        // Goes back and forth once, so the second page is also shown when it is already built. The
        // click on Finish then ends DoModal with kIdFinish.
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_TRUE(first.isVisible());
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(finish, Qt::LeftButton);
      },
      10000);
  EXPECT_EQ(frame.DoModal(), CWizardDialog::kIdFinish);
  EXPECT_FALSE(first.IsCreated()) << "the pages are taken down before DoModal returns";
  EXPECT_FALSE(second.IsCreated());
  EXPECT_EQ(first.palette().color(QPalette::Window), QColor(Qt::white));
  // The page no longer counts as created, but its label is still there to be examined.
  const QFont titleFont = first.findChild<QLabel*>("title")->font();
  EXPECT_TRUE(titleFont.bold());
  EXPECT_EQ(titleFont.pixelSize(), 16);
}

TEST(WizardDialogTest, EscapeClosesOnlyWhenThePagesAgree) {
  SamplePage only("New Project - Step 1 of 1", "Project name:");
  only.mayClose = false;
  CWizardDialog frame(251);
  frame.setObjectName("OnePageWizard");
  frame.AddPage(&only, 235);
  ModalScript script(
      [&](QWidget&) {
        // A single page is first and last at once: no way back, no way on, just Finish.
        EXPECT_FALSE(frame.GetButton(CWizardDialog::kIdBack)->isEnabled());
        EXPECT_FALSE(frame.GetButton(CWizardDialog::kIdNext)->isEnabled());
        EXPECT_TRUE(frame.GetButton(CWizardDialog::kIdFinish)->isEnabled());
        QLineEdit* field = only.findChild<QLineEdit*>();
        field->setFocus();
        // The key goes to the field, as when a user is typing; a line edit has no use for Escape
        // and passes it up to the dialog, which then asks the page.
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_TRUE(frame.isVisible()) << "the page refused";
        // The same key closes the wizard once the page agrees, and DoModal returns IDCANCEL.
        only.mayClose = true;
        QTest::keyClick(field, Qt::Key_Escape);
      },
      10000);
  EXPECT_EQ(frame.DoModal(), IDCANCEL);
}

}  // namespace
