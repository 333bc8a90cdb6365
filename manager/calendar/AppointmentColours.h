#pragma once
// The colours an appointment can be given in its edit dialog: the labels
// (its background) and the show-time-as values (its duration bar). Entry 0
// of each list stands for the planner's default colour.

#include <QColor>
#include <QString>
#include <vector>

class CAppointmentColours {
 public:
  struct Entry {
    QString name;
    QColor colour;
  };

  static const std::vector<Entry>& Labels();
  static const std::vector<Entry>& ShowTimeAs();
  // The "Busy" colour new timed appointments start with.
  static QColor Busy() { return ShowTimeAs()[2].colour; }
};
