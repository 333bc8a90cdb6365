#pragma once
// CDisplayOptions: the resume highlighting and the row colours of the record
// lists as the Options key keeps them (colours are COLORREF values).

#include "com/Types.h"
#include "manager/controls/ListColors.h"

struct DisplayOptionValues {
  int selectSkill = 1;
  int selectKey = 1;
  int matchCase = 0;
  int wholeWord = 1;
  DWORD skillText = 0;
  DWORD skillBack = 0;
  DWORD keyText = 0;
  DWORD keyBack = 0;
  ListColors rows;
};

class CDisplayOptions {
 public:
  // Red on yellow: what a highlight pair whose text equals its back shows.
  static constexpr DWORD kHighlightText = 0x0000FF;
  static constexpr DWORD kHighlightBack = 0x31F6FF;

  // As stored (missing flags: skill, key and whole word on, match case
  // off; missing colours 0); the row colours with the list fallback.
  static DisplayOptionValues Load();
  // The values with each highlight pair whose text equals its back made red
  // on yellow, as the selection page shows them.
  static DisplayOptionValues WithHighlightFallback(DisplayOptionValues values);
  static void Store(const DisplayOptionValues& values);
};

// A QColor as a COLORREF (0x00BBGGRR).
DWORD RefFromColor(const QColor& color);
