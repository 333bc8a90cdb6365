#pragma once
// The row colours of the record lists: odd rows (the first, third ...) and
// even rows each have a text and a background colour, as COLORREF values
// (0x00BBGGRR). The user's choice is kept in the Options key.

#include <QColor>

#include "com/Types.h"

class CRecordListCtrl;

struct ListColors {
  DWORD oddText = 0x002580;  // RGB(128, 37, 0)
  DWORD evenText = 0x000000;
  DWORD oddBack = 0xCEF9F4;   // RGB(244, 249, 206)
  DWORD evenBack = 0xDEE0E0;  // RGB(224, 224, 222)

  // Row 0, 2, 4 ... take the odd colours, the others the even ones.
  DWORD TextOf(int row) const { return row % 2 == 0 ? oddText : evenText; }
  DWORD BackOf(int row) const { return row % 2 == 0 ? oddBack : evenBack; }

  // The colours as stored, except that a pair whose text equals its
  // background (unreadable, and what missing values give) becomes the
  // default pair: odd 0x2580 on 0xCEF9F4, even 0 on 0xDEE0E0.
  static ListColors WithFallback(DWORD oddText, DWORD evenText, DWORD oddBack, DWORD evenBack);
  // "Color odd text", "Color even text", "Color odd back" and "Color even
  // back" of the Options key (0 when missing), with the fallback.
  static ListColors FromOptions();
};

// A COLORREF as a QColor.
QColor ColorFromRef(DWORD colorRef);

// Gives the list the user's row colours (ListColors::FromOptions).
void LoadListColors(CRecordListCtrl& list);
