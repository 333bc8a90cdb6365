/*
 * Decides from a snapshot of the form's state whether a command may run. IsEnabled tests the
 * commands that depend on rows, mark, tab or messages and leaves the rest to IsFormCommand.
 */
#include "manager/results/ResultCommands.h"

#include "manager/results/ResultCommandIds.h"

bool CResultCommands::IsFormCommand(int command) {
  for (int id : result_cmd::kAll)
    if (id == command) return true;
  return false;
}

bool CResultCommands::IsEnabled(int command, const ResultFormState& s) {
  using namespace cmd;
  const bool hasRows = s.rowCount > 0;
  switch (command) {
    case toolbar::kFirstCandidate:
    case toolbar::kPreviousCandidate:
      return hasRows && s.selectionMark > 0;
    case toolbar::kNextCandidate:
    case toolbar::kLastCandidate:
      // With five rows and the mark on 4 this is 5 < 5, so false; without a mark (-1) a single row
      // is enough.
      return s.selectionMark + 1 < s.rowCount;
    case kRemove:
    case kReply:
    case kReplyToAll:
    case result_cmd::kFindInsideInbox:
    case toolbar::kExport:
    case kResumeRepair:
      return hasRows;
    case kPrintResume:
    case kSave:
    case kCandidatesReport:
    case kResumeReport:
      return s.selectionMark >= 0;
    case kRefresh:  // the messages, or the rows and the shown candidate
      return s.activeTab >= result_cmd::kMessagesTabIndex || hasRows;
    case result_cmd::kReplyToSender:
    case result_cmd::kForward:
      return s.messagesListed && s.messageForwardable;
    // A form command without a case of its own may always run; an id outside kAll gives false.
    default:
      return IsFormCommand(command);
  }
}
