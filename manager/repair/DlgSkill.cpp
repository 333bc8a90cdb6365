/*
 * Runs the form that adds or edits one skill and keeps it open until the name passes its checks.
 * The constructor turns the numbers into text, so boxes, members and getters deal in text from
 * then on. BuildControls lays out the boxes, OnOK copies them into the members, and the caller
 * reads those through the getters once exec has returned Accepted. The skill collection is held
 * just for the check against names already in use.
 */
#include "manager/repair/DlgSkill.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/StringIds.h"
#include "manager/repair/SkillEntryRules.h"
#include "ui/Label.h"
#include "ui/PlainText.h"
#include "ui/TipButton.h"
#include "ui/XPGroupBox.h"

namespace {

constexpr int kRequiredStyle = 0x241;  // the label's default style, bold
const QColor kRequiredColour(41, 100, 190);

CLabel* MakeLabel(const QString& text, const char* name, bool required) {
  auto* label = new CLabel(text);
  label->setObjectName(name);
  if (required) {
    label->SetFontStyle(kRequiredStyle);
    label->SetTextColor(kRequiredColour);
  }
  return label;
}

CTipButton* MakeButton(const QString& text, const char* name) {
  auto* button = new CTipButton(text);
  button->setObjectName(name);
  return button;
}

}  // namespace

CDlgSkill::CDlgSkill(const QString& caption, ICandidateSkills* skills, long skillId, const QString& skill, double years,
                     long lastYear, long used, QWidget* parent)
    : QDialog(parent),
      skills_(skills),
      skillId_(skillId),
      skill_(skill),
      yearsText_(CSkillEntryRules::FormatYears(years)),
      usedText_(CSkillEntryRules::FormatWhole(used)),
      lastYearText_(CSkillEntryRules::FormatWhole(lastYear)) {
  setObjectName("DlgSkill");
  setWindowTitle(caption);
  BuildControls();
}

// Cancel goes straight to reject and leaves the balloon alone, so one still up from a refused OK
// is taken down here.
CDlgSkill::~CDlgSkill() { balloon_.Hide(); }

void CDlgSkill::BuildControls() {
  auto* group = new CXPGroupBox;
  group->setObjectName("skillGroup");
  ApplyGroupBoxStyle(*group);
  auto* rows = new QGridLayout(group);
  rows->setContentsMargins(12, 14, 12, 12);
  rows->setHorizontalSpacing(12);

  skillEdit_ = new QLineEdit(skill_);
  skillEdit_->setObjectName("skill");
  // Measured in the dialog's font, so the width follows the font: room for about 32 letters.
  skillEdit_->setMinimumWidth(fontMetrics().horizontalAdvance('x') * 32);
  rows->addWidget(MakeLabel(QString::fromStdString(FormatRequiredLabel("Skill")), "skillLabel", true), 0, 0);
  rows->addWidget(skillEdit_, 0, 1);
  yearsEdit_ = AddNumberRow(*group, "Years:", "years", yearsText_);
  yearsEdit_->setValidator(CSkillEntryRules::MakeYearsValidator(yearsEdit_));
  usedEdit_ = AddNumberRow(*group, "Used:", "used", usedText_);
  usedEdit_->setValidator(CSkillEntryRules::MakeUsedValidator(usedEdit_));
  lastYearEdit_ = AddNumberRow(*group, "Last Year:", "lastYear", lastYearText_);
  lastYearEdit_->setValidator(CSkillEntryRules::MakeLastYearValidator(lastYearEdit_));

  auto* note = MakeLabel(QString::fromStdString(LoadResString(str::kRequiredFieldsNote)), "requiredNote", true);
  auto* ok = MakeButton("OK", "ok");
  // Enter pressed in one of the boxes then works as OK.
  ok->setDefault(true);
  auto* cancel = MakeButton("Cancel", "cancel");
  connect(ok, &QPushButton::clicked, this, &CDlgSkill::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(note);
  layout->addLayout(buttons);
}

QLineEdit* CDlgSkill::AddNumberRow(CXPGroupBox& group, const char* label, const char* name, const QString& text) {
  // The cast relies on BuildControls having given the group its grid layout before the first call.
  auto* rows = static_cast<QGridLayout*>(group.layout());
  // rowCount is the next free row. With the skill in row 0 it gives 1 for "Years:", then 2 for
  // "Used:" and 3 for "Last Year:", so the order of the calls is the order on screen.
  const int row = rows->rowCount();
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  // The label gets the same object name as its box, so a lookup by name has to state the widget
  // type too.
  rows->addWidget(MakeLabel(QString::fromLatin1(label), name, false), row, 0);
  rows->addWidget(edit, row, 1, Qt::AlignLeft);
  edit->setFixedWidth(fontMetrics().horizontalAdvance('0') * 10);
  return edit;
}

void CDlgSkill::OnOK() {
  // The members take over the box contents before the checks are through, so the getters hold a
  // checked name only after Accepted.
  skill_ = skillEdit_->text();
  if (skill_.isEmpty()) {
    balloon_.ShowRequired(skillEdit_, "Skill");
    skillEdit_->setFocus();
    return;
  }
  lastYearText_ = lastYearEdit_->text();
  usedText_ = usedEdit_->text();
  yearsText_ = yearsEdit_->text();
  // The id goes along so that an edited skill may keep its own name; when adding it is -1.
  if (CSkillEntryRules::IsNameTaken(skills_.Get(), skillId_, skill_.toStdString())) {
    ShowPlainBox(this, QMessageBox::Information, QString::fromStdString(LoadResString(str::kAppTitle)),
                 QStringLiteral("Skill for %1 exists in database").arg(skill_));
    return;
  }
  balloon_.Hide();
  accept();
}
