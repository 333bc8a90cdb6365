/*
 * Turns a dialog's integer result into an import answer; kNo has no case of its own and shares the
 * default.
 */
#include "manager/import/ImportAnswers.h"

ImportAnswer CImportAnswers::FromResult(int result) {
  switch (result) {
    case kYes:
      return ImportAnswer::ImportThisFile;
    case kYesToAll:
      return ImportAnswer::ImportAndStopAsking;
    case kNoToAll:
      return ImportAnswer::SkipAndStopAsking;
    case kStopImport:
      return ImportAnswer::EndImport;
    default:
      return ImportAnswer::SkipThisFile;
  }
}
