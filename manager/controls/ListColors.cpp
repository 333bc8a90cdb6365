/*
 * Turns four stored DWORDs into the two colour pairs a record list is painted with. LoadListColors
 * reads them through FromOptions, which passes them to WithFallback before the list gets them.
 * ColorFromRef stands apart and only converts one value.
 */
#include "manager/controls/ListColors.h"

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/controls/RecordListCtrl.h"

ListColors ListColors::WithFallback(DWORD oddText, DWORD evenText, DWORD oddBack, DWORD evenBack) {
  const ListColors defaults;
  ListColors colors{oddText, evenText, oddBack, evenBack};
  // Each pair is judged alone: a missing odd pair arrives as 0 and 0 and is replaced, while a
  // differing even pair stays as stored.
  if (oddText == oddBack) {
    colors.oddText = defaults.oddText;
    colors.oddBack = defaults.oddBack;
  }
  if (evenText == evenBack) {
    colors.evenText = defaults.evenText;
    colors.evenBack = defaults.evenBack;
  }
  return colors;
}

ListColors ListColors::FromOptions() {
  CRegistrySettings options(settings::kKeyOptions, registry::Root::CurrentUser, SettingsReads::Snapshot);
  return WithFallback(options.GetDword(settings::kColorOddText), options.GetDword(settings::kColorEvenText),
                      options.GetDword(settings::kColorOddBack), options.GetDword(settings::kColorEvenBack));
}

// Red sits in the lowest byte: 0x002580 gives red 0x80 (128), green 0x25 (37), blue 0. The top
// byte is ignored.
QColor ColorFromRef(DWORD colorRef) {
  return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF));
}

void LoadListColors(CRecordListCtrl& list) {
  ListColors colors = ListColors::FromOptions();
  list.SetColors(colors.oddText, colors.evenText, colors.oddBack, colors.evenBack);
}
