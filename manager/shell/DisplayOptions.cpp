/*
 * Moves the highlight flags, the highlight colours and the row colours between the Options key and
 * a plain struct. Load returns the highlight colours as stored, so a caller that wants readable
 * highlights passes them through WithHighlightFallback. Store writes what it is given and does not
 * apply that fallback.
 */
#include "manager/shell/DisplayOptions.h"

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"

namespace {

// Equal colours would hide the text. Missing settings read as 0 and 0, so they also end here and
// become 0x0000FF on 0x31F6FF.
void FallBack(DWORD& text, DWORD& back) {
  if (text != back) return;
  text = CDisplayOptions::kHighlightText;
  back = CDisplayOptions::kHighlightBack;
}

}  // namespace

DisplayOptionValues CDisplayOptions::Load() {
  using namespace settings;
  CRegistrySettings options(kKeyOptions);
  DisplayOptionValues values;
  values.selectSkill = static_cast<int>(options.GetFlag(kSelectResumeSkill));
  values.selectKey = static_cast<int>(options.GetFlag(kSelectResumeKey));
  // GetDword instead of GetFlag: a missing match case has to read as off, while the other three
  // flags read as on.
  values.matchCase = static_cast<int>(options.GetDword(kSelectResumeMatchCase));
  values.wholeWord = static_cast<int>(options.GetFlag(kSelectResumeWholeWord));
  values.skillText = options.GetDword(kSkillTextColor);
  values.skillBack = options.GetDword(kSkillBackColor);
  values.keyText = options.GetDword(kKeyTextColor);
  values.keyBack = options.GetDword(kKeyBackColor);
  values.rows = ListColors::FromOptions();
  return values;
}

DisplayOptionValues CDisplayOptions::WithHighlightFallback(DisplayOptionValues values) {
  FallBack(values.skillText, values.skillBack);
  FallBack(values.keyText, values.keyBack);
  return values;
}

void CDisplayOptions::Store(const DisplayOptionValues& values) {
  using namespace settings;
  CRegistrySettings options(kKeyOptions);
  options.SetDword(values.skillText, kSkillTextColor);
  options.SetDword(values.skillBack, kSkillBackColor);
  options.SetDword(values.keyText, kKeyTextColor);
  options.SetDword(values.keyBack, kKeyBackColor);
  options.SetDword(static_cast<DWORD>(values.matchCase), kSelectResumeMatchCase);
  options.SetDword(static_cast<DWORD>(values.wholeWord), kSelectResumeWholeWord);
  options.SetDword(static_cast<DWORD>(values.selectKey), kSelectResumeKey);
  options.SetDword(static_cast<DWORD>(values.selectSkill), kSelectResumeSkill);
  options.SetDword(values.rows.oddText, kColorOddText);
  options.SetDword(values.rows.oddBack, kColorOddBack);
  options.SetDword(values.rows.evenText, kColorEvenText);
  options.SetDword(values.rows.evenBack, kColorEvenBack);
}

// Red goes into the low byte, blue into the third, and alpha is dropped: red 255, green 246, blue
// 49 gives 0x31F6FF.
DWORD RefFromColor(const QColor& color) {
  return static_cast<DWORD>(color.red()) | static_cast<DWORD>(color.green()) << 8 |
         static_cast<DWORD>(color.blue()) << 16;
}
