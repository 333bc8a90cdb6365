#pragma once
// The five answers of the import question and the dialog results that carry
// them: Yes, Yes to All, No (also the close box), No to All, Stop Import.

enum class ImportAnswer {
  ImportThisFile,       // Yes
  ImportAndStopAsking,  // Yes to All: this file and every further one, without asking
  SkipThisFile,         // No
  SkipAndStopAsking,    // No to All: this file and every further one, without asking
  EndImport,            // Stop Import
};

class CImportAnswers {
 public:
  static constexpr int kYes = 1;  // IDOK
  static constexpr int kNo = 2;   // IDCANCEL
  static constexpr int kYesToAll = 1181;
  static constexpr int kNoToAll = 1268;
  static constexpr int kStopImport = 1228;

  // The answer a dialog result stands for; any other result skips the file.
  static ImportAnswer FromResult(int result);
};
