#pragma once
// The base of the tests of a record form that stands alone: the test's own
// form, shown and refreshed as its page would be, and the form's page opened
// in an administrator's main window.

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSize>
#include <string>
#include <vector>

#include "manager/controls/CommandIds.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/ViewManager.h"
#include "manager/tests/gui/LookupFormTest.h"

template <class Form>
class RecordFormTest : public LookupFormTest {
 protected:
  explicit RecordFormTest(QSize size) : size_(size) {}

  void SetUp() override {
    LookupFormTest::SetUp();
    form_.resize(size_);
    form_.show();
    form_.OnRefresh();
  }

  static void PressOk(QDialog& dialog) { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

  // Shows the form's page through `pageCommand`, checks that its form lists
  // `rows` rows, and runs the main window's Add and Edit on it; the titles of
  // the windows they open, each closed at once.
  std::vector<std::string> TitlesOfFrameAddAndEdit(int pageCommand, int rows) {
    std::vector<std::string> opened;
    gc_user.SetFirstName(kFirstName);
    CMainFrame frame(CLoginInfo::kAdministrator);
    frame.CreateStartViews();
    frame.Command(pageCommand)->trigger();
    auto* form = qobject_cast<Form*>(frame.ViewManager().ActiveView());
    EXPECT_NE(form, nullptr);
    if (!form) return opened;
    EXPECT_EQ(RowCount(*form->List()), rows);
    if (RowCount(*form->List()) != rows) return opened;
    ModalScript script([&](QWidget& modal) {
      opened.push_back(modal.windowTitle().toStdString());
      modal.close();
    });
    frame.Command(cmd::kAdd)->trigger();
    frame.Command(cmd::kEdit)->trigger();
    return opened;
  }

  Form form_;

 private:
  static int RowCount(const QListWidget& list) { return list.count(); }
  static int RowCount(const CRecordListCtrl& list) { return list.GetItemCount(); }

  QSize size_;
};
