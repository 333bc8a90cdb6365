#pragma once
// When a command of the result form may run, from the state of its result
// list and tabs. Plain logic, no windows: the form's handlers check it, and
// so may the main window when it greys its commands.

struct ResultFormState {
  int rowCount = 0;
  int selectionMark = -1;  // -1: no row marked
  int activeTab = 0;
  bool messagesListed = false;      // the internal messages page lists a message
  bool messageForwardable = false;  // ... and the selected one may be answered
};

class CResultCommands {
 public:
  // True for the form's commands that may run in this state and for those
  // that always may; false for the others of the form.
  static bool IsEnabled(int command, const ResultFormState& state);
  // Whether the form handles the command at all.
  static bool IsFormCommand(int command);
};
