/*
 * Supplies the two fixed colour lists, each built on first use and shared by later callers. The
 * dialog fills its drop-down lists in this order and treats index 0 as the default, so positions
 * matter as much as colours.
 */
#include "manager/calendar/AppointmentColours.h"

const std::vector<CAppointmentColours::Entry>& CAppointmentColours::Labels() {
  static const std::vector<Entry> labels{
      {"None", QColor(255, 255, 255)},           {"Important", QColor(255, 148, 132)},
      {"Business", QColor(132, 156, 231)},       {"Personal", QColor(165, 222, 99)},
      {"Vacation", QColor(231, 231, 214)},       {"Must Attend", QColor(255, 181, 115)},
      {"Travel Requied", QColor(132, 239, 247)}, {"Needs Preparation", QColor(214, 206, 132)},
      {"Birthday", QColor(198, 165, 247)},       {"Anniversary", QColor(165, 206, 198)},
      {"Phone Call", QColor(255, 231, 115)},
  };
  return labels;
}

// Busy() reads index 2, so an entry inserted before it would change the colour it returns.
const std::vector<CAppointmentColours::Entry>& CAppointmentColours::ShowTimeAs() {
  static const std::vector<Entry> values{
      {"Free", QColor(255, 255, 255)},
      {"Tentative", QColor(178, 207, 251)},
      {"Busy", QColor(0, 0, 255)},
      {"Out of office", QColor(128, 0, 128)},
  };
  return values;
}
