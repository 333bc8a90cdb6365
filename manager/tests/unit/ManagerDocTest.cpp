/*
 * Checks that a new document's date range starts and ends at today's midnight, and that setting
 * both dates sends the views one update, with a null sender and hint 0, not one for each date.
 */
#include <gtest/gtest.h>

#include "manager/shell/ManagerDoc.h"

TEST(ManagerDocTest, RangeStartsTodayAtMidnightAndChangesTellTheViews) {
  CManagerDoc doc;
  const QDateTime today = QDate::currentDate().startOfDay();
  EXPECT_EQ(doc.GetDateFrom(), today);
  EXPECT_EQ(doc.GetDateTo(), today);
  int updates = 0;
  QObject::connect(&doc, &CManagerDoc::ViewsUpdate, [&](QObject* sender, int hint) {
    ++updates;
    EXPECT_EQ(sender, nullptr);
    EXPECT_EQ(hint, 0);
  });
  const QDateTime from(QDate(2026, 3, 2), QTime(0, 0));
  const QDateTime to(QDate(2026, 3, 8), QTime(0, 0));
  doc.SetDateRange(from, to);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(doc.GetDateFrom(), from);
  EXPECT_EQ(doc.GetDateTo(), to);
}
