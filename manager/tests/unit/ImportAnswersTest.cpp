#include <gtest/gtest.h>

#include "manager/import/ImportAnswers.h"

TEST(ImportAnswersTest, EachDialogResultIsOneOfTheFiveAnswers) {
  struct Case {
    int result;
    ImportAnswer answer;
  };
  const Case cases[] = {
      {1, ImportAnswer::ImportThisFile},          // Yes (IDOK)
      {1181, ImportAnswer::ImportAndStopAsking},  // Yes to All
      {2, ImportAnswer::SkipThisFile},            // No and the close box (IDCANCEL)
      {1268, ImportAnswer::SkipAndStopAsking},    // No to All
      {1228, ImportAnswer::EndImport},            // Stop Import
      {0, ImportAnswer::SkipThisFile},            // a dialog that failed to show
  };
  for (const Case& c : cases) EXPECT_EQ(CImportAnswers::FromResult(c.result), c.answer) << c.result;
}
