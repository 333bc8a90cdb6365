/*
 * Drives the main frame through command actions, keys and page switches and checks what a user
 * would notice: bars that come and go, actions that are enabled or ticked, and the page that is
 * current. Each test builds its own frame with MakeFrame, triggers actions or calls OnCommand and
 * SwitchPage, then reads the outcome from the widgets, from the global g_nCurrentPage or from the
 * stored options. Tests of stored settings let a first frame write them and build a second one,
 * which has to pick them up while it starts. Windows that may open on the way are handled by
 * AnswerBox, CloseModal or a ModalScript, and an empty answer is expected where no box may appear.
 */
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QToolBar>

#include "FrameTestFixture.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "testing/gui/ModalScript.h"
#include "ui/CaptionBar.h"

namespace {

class MainFrameCommandsTest : public FrameTest {
 protected:
  // Opens the options key anew at each call, so a check looks at the settings store and not at the
  // state of the frame's widgets.
  static DWORD Option(const char* name) { return CRegistrySettings(settings::kKeyOptions).GetDword(name); }
  // Asks isHidden() and not isVisible(), because a child of a frame that was never shown is not
  // visible even when its bar is switched on. The name must be the object name of an existing
  // child, since the result of findChild is used unchecked.
  static bool Shown(CMainFrame& frame, const char* name) { return !frame.findChild<QWidget*>(name)->isHidden(); }
};

TEST_F(MainFrameCommandsTest, TheCaptionBarGreetsTheUser) {
  auto frame = MakeFrame(kRecruiter, "Maria");
  EXPECT_EQ(frame->findChild<CaptionBar*>("CaptionBar")->Text(), "Welcome, Maria");
  // The bar and the tick of its action have to change together, so both are checked after each of
  // the two triggers.
  frame->Command(cmd::kCaptionBar)->trigger();
  EXPECT_FALSE(Shown(*frame, "CaptionBar"));
  EXPECT_FALSE(frame->Command(cmd::kCaptionBar)->isChecked());
  frame->Command(cmd::kCaptionBar)->trigger();
  EXPECT_TRUE(Shown(*frame, "CaptionBar"));
  EXPECT_TRUE(frame->Command(cmd::kCaptionBar)->isChecked());
}

TEST_F(MainFrameCommandsTest, WhileLoadingCommandsAreSwallowedAndCloseIsIgnored) {
  auto frame = MakeFrame(kAdministrator);
  frame->show();
  frame->SetLoading(true);
  EXPECT_EQ(AnswerBox([&] { frame->Command(cmd::kUsers)->trigger(); }), "");
  EXPECT_EQ(AnswerBox([&] { frame->Command(cmd::kSetup)->trigger(); }), "");
  // Qt flips a checkable action before it emits triggered, so a swallowed toggle has to leave both
  // the pane and the tick as they were.
  frame->Command(cmd::kTaskPane)->trigger();
  EXPECT_EQ(g_nCurrentPage, 0);
  EXPECT_TRUE(Shown(*frame, "TasksPaneBar"));
  EXPECT_TRUE(frame->Command(cmd::kTaskPane)->isChecked());
  // close() returns false when the window ignores the close event.
  EXPECT_FALSE(frame->close());
  EXPECT_TRUE(frame->isVisible());

  frame->SetLoading(false);
  // The same command that was swallowed above now switches the page, which shows that loading
  // alone held it back.
  frame->Command(cmd::kUsers)->trigger();
  EXPECT_EQ(g_nCurrentPage, 5);
  // Page 24 brings up the planner's bars, so that closing has something to hide.
  frame->SwitchPage(24);
  EXPECT_TRUE(Shown(*frame, "Planner"));
  EXPECT_TRUE(frame->close());
  // Closing hides the planner's bars.
  EXPECT_FALSE(Shown(*frame, "Planner"));
  EXPECT_FALSE(Shown(*frame, "CalendarBar"));
}

// What the home page does not run is disabled, in the menus and for its
// keys, and asked all the same it does nothing, without a box.
TEST_F(MainFrameCommandsTest, CommandsTheShownPageDoesNotRunAreDisabledAndSilent) {
  auto frame = MakeFrame(kAdministrator);
  frame->SwitchPage(0);
  for (int command : {cmd::kAdd, cmd::kEdit, cmd::kRemove, cmd::kSave, cmd::kReply, cmd::kReplyToAll, cmd::kPrintResume,
                      cmd::kSearch, cmd::kOpen, cmd::kResetSof, cmd::kNewResume, cmd::kResumeRepair,
                      cmd::kNewAppointment, cmd::kAddSynonymAbbreviation}) {
    EXPECT_FALSE(frame->Command(command)->isEnabled()) << command;
    // Calls the handler directly, because trigger() on a disabled action does nothing and would
    // not reach it.
    EXPECT_EQ(AnswerBox([&] { frame->OnCommand(command); }), "") << command;
    EXPECT_EQ(g_nCurrentPage, 0) << command;
  }
  // The counterpart to the loop above: a frame that disabled everything would pass that loop but
  // fail here.
  for (int command : {cmd::kRefresh, cmd::kImport, cmd::kSetup, cmd::kMain})
    EXPECT_TRUE(frame->Command(command)->isEnabled()) << command;
}

TEST_F(MainFrameCommandsTest, AboutOpensTheAboutBox) {
  auto frame = MakeFrame(kRecruiter);
  EXPECT_EQ(CloseModal([&] { frame->Command(cmd::kAbout)->trigger(); }), "About Hirobe");
}

TEST_F(MainFrameCommandsTest, KeysRunTheCommandsTheyAreBoundTo) {
  auto frame = MakeFrame(kAdministrator);
  frame->show();
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int page;
  };
  // The order matters at the end: Ctrl+H comes last and leaves the frame on page 0, where the
  // Alt+E check below needs it.
  const std::vector<Case> cases = {
      {Qt::Key_N, Qt::ControlModifier, 18},  // "Sets of Filters", labelled Shift+S before
      {Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, 4},
      {Qt::Key_I, Qt::ControlModifier, 21},
      {Qt::Key_H, Qt::ControlModifier, 0},
  };
  // Without the data-object libraries the sets-of-filters page cannot load
  // its skills and says so; the key has still switched the page.
  std::vector<std::string> errors;
  {
    // Lives only in this block, so it is gone before AnswerBox watches for boxes further down. It
    // notes the text of error dialogs and closes whatever modal window opens.
    ModalScript closeErrors([&errors](QWidget& modal) {
      if (auto* dialog = qobject_cast<CErrorMessageDlg*>(&modal)) errors.push_back(dialog->GetText());
      modal.close();
    });
    for (const Case& c : cases) {
      frame->activateWindow();  // a closed box leaves no window active
      // Qt matches shortcuts only for an active window; without this wait the key could be lost
      // and the page would stay the same.
      ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
      QTest::keyClick(frame.get(), c.key, c.modifiers);
      EXPECT_EQ(g_nCurrentPage, c.page) << c.page;
    }
  }
  // Without this the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(errors.empty());
  for (const std::string& error : errors) EXPECT_NE(error.find("Reinstall application."), std::string::npos) << error;
  // Alt+E is "Edit" (labelled Enter before), which the home page does not run.
  EXPECT_EQ(AnswerBox([&] { QTest::keyClick(frame.get(), Qt::Key_E, Qt::AltModifier); }), "");
  EXPECT_EQ(g_nCurrentPage, 0);
  // These four keys are compared and not pressed, because the home page does not run their
  // commands.
  EXPECT_EQ(frame->Command(cmd::kSearch)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
  // The keypad modifier makes this the plus of the numeric keypad, which is a different shortcut
  // from the plus of the main keys.
  EXPECT_EQ(frame->Command(cmd::kAddSynonymAbbreviation)->shortcut(), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus));
  EXPECT_EQ(frame->Command(cmd::kRemove)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
  EXPECT_EQ(frame->Command(cmd::kAdd)->shortcut(), QKeySequence(Qt::Key_Insert));
}

TEST_F(MainFrameCommandsTest, ShowTextLabelsTwiceReturnsAndIsStored) {
  {
    auto frame = MakeFrame(kRecruiter);
    auto* standard = frame->findChild<QToolBar*>("Standard");
    EXPECT_EQ(standard->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_TRUE(frame->Command(cmd::kShowTextLabels)->isChecked());
    frame->Command(cmd::kShowTextLabels)->trigger();
    EXPECT_EQ(standard->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(frame->Command(cmd::kShowTextLabels)->isChecked());
    // The option is the reverse of the tick: labels off stores 1, labels on stores 0.
    EXPECT_EQ(Option(settings::kHideToolbarText), 1u);
    frame->Command(cmd::kShowTextLabels)->trigger();
    EXPECT_EQ(standard->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(Option(settings::kHideToolbarText), 0u);
    // A third trigger leaves the labels off and 1 stored. That differs from the state the first
    // frame started with, so the next frame can only show it by reading the option.
    frame->Command(cmd::kShowTextLabels)->trigger();
  }
  // The next start reads the stored state.
  auto frame = MakeFrame(kRecruiter);
  for (const char* name : {"Standard", "Navigation", "Repair", "Planner"})
    EXPECT_EQ(frame->findChild<QToolBar*>(name)->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
}

TEST_F(MainFrameCommandsTest, ThePropertiesBarIsOnlyForTheCalendarAndKeepsItsStoredVisibility) {
  auto frame = MakeFrame(kAdministrator);
  QAction* properties = frame->Command(cmd::kPropertiesBar);
  QAction* calendar = frame->Command(cmd::kCalendarBar);
  // Without the data-object libraries the repair page cannot make its new
  // candidate and says so in the error message dialog.
  std::vector<std::string> errors;
  {
    ModalScript closeErrors([&errors](QWidget& modal) {
      if (auto* dialog = qobject_cast<CErrorMessageDlg*>(&modal)) errors.push_back(dialog->GetText());
      modal.close();
    });
    for (int page : {0, 5, 18, 26}) {
      frame->SwitchPage(page);
      EXPECT_FALSE(properties->isEnabled()) << page;
      EXPECT_FALSE(calendar->isEnabled()) << page;
    }
  }
  // Comparing the whole list demands exactly one box from the four switches, so reaching page 18
  // through SwitchPage must open none.
  EXPECT_EQ(errors, std::vector<std::string>{"Failed function CreateInstance(__uuidof(CandidateObj)). Reinstall "
                                             "application. File: FormRepair, line 233."});
  frame->SwitchPage(24);
  EXPECT_TRUE(properties->isEnabled());
  EXPECT_TRUE(calendar->isEnabled());
  EXPECT_FALSE(Shown(*frame, "PropertiesBar"));  // nothing stored yet

  properties->trigger();
  EXPECT_TRUE(Shown(*frame, "PropertiesBar"));
  EXPECT_TRUE(properties->isChecked());
  EXPECT_EQ(Option(settings::kShowCalendarPropertyBar), 1u);
  // Leaving the calendar hides the bar without clearing the stored choice, so coming back to page
  // 24 shows it again.
  frame->SwitchPage(5);
  EXPECT_FALSE(Shown(*frame, "PropertiesBar"));
  frame->SwitchPage(24);
  EXPECT_TRUE(Shown(*frame, "PropertiesBar"));

  properties->trigger();
  EXPECT_EQ(Option(settings::kShowCalendarPropertyBar), 0u);
  // The same round trip with 0 stored: returning to the calendar must not bring the bar back.
  frame->SwitchPage(5);
  frame->SwitchPage(24);
  EXPECT_FALSE(Shown(*frame, "PropertiesBar"));
  EXPECT_FALSE(properties->isChecked());
}

TEST_F(MainFrameCommandsTest, TheVisualStyleIsStoredAndRestored) {
  {
    auto frame = MakeFrame(kRecruiter);
    EXPECT_TRUE(frame->Command(cmd::kStyleOffice2003)->isChecked());
    frame->Command(cmd::kStyleOfficeXp)->trigger();
    // Stored as soon as the action is triggered, while the frame still exists. The two ticks below
    // exclude each other.
    EXPECT_EQ(Option(settings::kVisualStyle), 1u);
    EXPECT_TRUE(frame->Command(cmd::kStyleOfficeXp)->isChecked());
    EXPECT_FALSE(frame->Command(cmd::kStyleOffice2003)->isChecked());
  }
  {
    auto frame = MakeFrame(kRecruiter);
    EXPECT_TRUE(frame->Command(cmd::kStyleOfficeXp)->isChecked());
    // The style belongs to the whole application and not to one frame, so it is asked of
    // QApplication.
    EXPECT_EQ(QApplication::style()->name(), "windows");
  }
  // A value no style has falls back to Office 2003 and is stored so.
  CRegistrySettings(settings::kKeyOptions).SetDword(7, settings::kVisualStyle);
  auto frame = MakeFrame(kRecruiter);
  // No command was triggered since 7 was written, so building the frame alone must have replaced
  // it with 0.
  EXPECT_EQ(Option(settings::kVisualStyle), 0u);
  EXPECT_TRUE(frame->Command(cmd::kStyleOffice2003)->isChecked());
  EXPECT_EQ(QApplication::style()->name(), "fusion");
}

TEST_F(MainFrameCommandsTest, TheTasksPaneToggleAndTheBarsMenu) {
  auto frame = MakeFrame(kRecruiter);
  frame->Command(cmd::kTaskPane)->trigger();
  EXPECT_FALSE(Shown(*frame, "TasksPaneBar"));
  EXPECT_FALSE(frame->Command(cmd::kTaskPane)->isChecked());
  frame->Command(cmd::kTaskPane)->trigger();
  EXPECT_TRUE(Shown(*frame, "TasksPaneBar"));

  // createPopupMenu hands the menu over to its caller, which has to delete it.
  std::unique_ptr<QMenu> menu(frame->createPopupMenu());
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text();
  // List equality also fixes the order and rules out further entries, such as the toolbars that
  // Qt's own popup menu would offer.
  EXPECT_EQ(texts, (QStringList{"Task Pane", "Caption Bar", "Calendar Bar", "Properties Bar"}));
}

}  // namespace
