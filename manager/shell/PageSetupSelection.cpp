/*
 * Builds the page that edits how found keywords and skills are marked, and translates between its
 * controls and a DisplayOptionValues record. SetValues loads a record into the check boxes and
 * colour buttons, and Values writes the controls' state back into a copy of the record it is
 * given. Each colour pair drives one sample label: a choice on either button of the pair runs that
 * pair's handler, which recolours the sample from both buttons. The page itself stores nothing, so
 * a choice lasts only if the caller reads Values and keeps the result.
 */
#include "manager/shell/PageSetupSelection.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "manager/controls/ControlLooks.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "ui/ColorButton.h"
#include "ui/Label.h"
#include "ui/XPGroupBox.h"

namespace {

QString Text(int id) { return QString::fromStdString(LoadResString(id)); }

CLabel* NewHeader(int stringId) {
  auto* header = new CLabel(Text(stringId));
  header->SetFontStyle(0x241);
  return header;
}

CLabel* NewSample(const QString& text, const char* name) {
  auto* sample = new CLabel(text);
  sample->setObjectName(name);
  sample->SetFont("MS Sans Serif", 18, 0x421);
  sample->setAlignment(Qt::AlignCenter);
  sample->setMinimumHeight(34);
  return sample;
}

// Lays out one pair of colour buttons with its check box above and its sample below. The layout is
// installed on the group, so each addWidget also makes the control a child of the group, which
// then deletes it; the page keeps plain pointers to them.
CXPGroupBox* NewGroup(const QString& title, QCheckBox* on, ColorButton* text, ColorButton* back, CLabel* sample) {
  auto* group = new CXPGroupBox(title);
  ApplyGroupBoxStyle(*group);
  auto* layout = new QGridLayout(group);
  layout->setContentsMargins(10, 22, 10, 10);
  layout->addWidget(on, 0, 0, 1, 2);
  layout->addWidget(text, 1, 0, Qt::AlignLeft);
  layout->addWidget(back, 1, 1, Qt::AlignLeft);
  layout->addWidget(sample, 2, 0, 1, 2);
  return group;
}

}  // namespace

// The controls are made in the initializer list because the connections and groups below use them.
// The check boxes and samples have no parent at that point and get one only when a layout takes
// them, so a control left out of every layout would never be freed.
CPageSetupSelection::CPageSetupSelection(QWidget* parent)
    : QWidget(parent),
      caseSensitive_(NewCheck("Case sensitive", "caseSensitive")),
      wholeWord_(NewCheck("Match whole word only", "wholeWord")),
      keywords_(NewCheck("Enable keywords selection", "keywordsSelection")),
      skills_(NewCheck("Enable skills selection", "skillsSelection")),
      keyText_(NewColorButton("Key Text Picker", "keyText")),
      keyBack_(NewColorButton("Key Bg Picker", "keyBack")),
      skillText_(NewColorButton("Skill Text Picker", "skillText")),
      skillBack_(NewColorButton("Skill Bg Picker", "skillBack")),
      keySample_(NewSample("Text Sample", "keySample")),
      skillSample_(NewSample("Skill Sample", "skillSample")) {
  setObjectName("PageSetupSelection");
  // Both buttons of a pair share one handler, since the sample needs the text and the back colour
  // together whichever of them changed.
  for (ColorButton* button : {keyText_, keyBack_})
    connect(button, &ColorButton::ColorChosen, this, &CPageSetupSelection::OnKeyColor);
  for (ColorButton* button : {skillText_, skillBack_})
    connect(button, &ColorButton::ColorChosen, this, &CPageSetupSelection::OnSkillColor);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NewHeader(str::kSelectionHighlight));
  layout->addWidget(NewHeader(str::kSearchedSkillsAndKeywords));
  layout->addWidget(NewGroup("Keywords selection", keywords_, keyText_, keyBack_, keySample_));
  layout->addWidget(NewGroup("Skills selection", skills_, skillText_, skillBack_, skillSample_));
  layout->addWidget(caseSensitive_);
  layout->addWidget(wholeWord_);
  layout->addStretch();
}

ColorButton* CPageSetupSelection::NewColorButton(const QString& text, const char* name) {
  auto* button = new ColorButton(text, this);
  button->setObjectName(name);
  return button;
}

QCheckBox* CPageSetupSelection::NewCheck(const QString& text, const char* name) {
  auto* check = new QCheckBox(text);
  check->setObjectName(name);
  return check;
}

// Works on a corrected copy, so a stored pair with equal text and back colours reaches the buttons
// already replaced, and a later Values returns the replacement. Flags count as set for any nonzero
// number: a stored 5 ticks the box and comes back from Values as 1.
void CPageSetupSelection::SetValues(const DisplayOptionValues& stored) {
  const DisplayOptionValues values = CDisplayOptions::WithHighlightFallback(stored);
  caseSensitive_->setChecked(values.matchCase != 0);
  wholeWord_->setChecked(values.wholeWord != 0);
  keywords_->setChecked(values.selectKey != 0);
  skills_->setChecked(values.selectSkill != 0);
  keyText_->SetColor(ColorFromRef(values.keyText));
  keyBack_->SetColor(ColorFromRef(values.keyBack));
  skillText_->SetColor(ColorFromRef(values.skillText));
  skillBack_->SetColor(ColorFromRef(values.skillBack));
  // Called directly so that the samples match the loaded colours without depending on SetColor to
  // emit ColorChosen.
  OnKeyColor();
  OnSkillColor();
}

// Takes the record by value and overwrites only the eight fields this page edits, so fields such
// as the row colours pass through as the caller gave them. The colours go out as picked; the
// replacement of an equal pair happens in SetValues.
DisplayOptionValues CPageSetupSelection::Values(DisplayOptionValues values) const {
  values.matchCase = caseSensitive_->isChecked() ? 1 : 0;
  values.wholeWord = wholeWord_->isChecked() ? 1 : 0;
  values.selectKey = keywords_->isChecked() ? 1 : 0;
  values.selectSkill = skills_->isChecked() ? 1 : 0;
  values.keyText = RefFromColor(keyText_->Color());
  values.keyBack = RefFromColor(keyBack_->Color());
  values.skillText = RefFromColor(skillText_->Color());
  values.skillBack = RefFromColor(skillBack_->Color());
  return values;
}

void CPageSetupSelection::OnKeyColor() {
  keySample_->SetTextColor(keyText_->Color());
  keySample_->SetBkColor(keyBack_->Color());
}

void CPageSetupSelection::OnSkillColor() {
  skillSample_->SetTextColor(skillText_->Color());
  skillSample_->SetBkColor(skillBack_->Color());
}
