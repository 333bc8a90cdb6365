/*
 * Keeps the text of the Education row, its tooltip and the offsets of the passage together. The
 * text lives in the grid under data_, the offsets in this object. A passage picked in the dialog
 * passes through here in a fixed order: offsets first, then the text that the form cuts out by
 * them, then the mark as changed.
 */
#include "manager/repair/EduHistoryProp.h"

#include "manager/repair/DlgEduHistory.h"
#include "manager/repair/FormRepair.h"
#include "manager/repair/RepairPropList.h"
#include "ui/PlainText.h"

CEduHistoryProp::CEduHistoryProp(LONG beginOffset, LONG endOffset, QString resumeText, CRepairPropList& owner,
                                 const QString& name, const QString& value, const QString& description, int data,
                                 QTreeWidgetItem* group)
    : CPickedProp(owner, name, value, description, data, group),
      beginOffset_(beginOffset),
      endOffset_(endOffset),
      resumeText_(std::move(resumeText)) {
  if (QWidget* editor = owner.Editor(data)) editor->setToolTip(PlainToolTip(value));
}

void CEduHistoryProp::SetOffsets(LONG beginOffset, LONG endOffset) {
  beginOffset_ = beginOffset;
  endOffset_ = endOffset;
}

void CEduHistoryProp::SetValue(QString value) {
  // Replaced one for one, so the length stays the same: a carriage return and line feed between
  // two words become two blanks.
  for (QChar& c : value)
    if (c == u'\n' || c == u'\r' || c == u'\t') c = u' ';
  owner_.SetText(data_, value);
  if (QWidget* editor = owner_.Editor(data_)) editor->setToolTip(PlainToolTip(value));
}

QString CEduHistoryProp::GetValueTooltip() const { return owner_.Text(data_); }

void CEduHistoryProp::OnClickButton() {
  CDlgEduHistory dialog(beginOffset_, endOffset_, resumeText_);
  if (dialog.exec() != QDialog::Accepted) return;
  SetOffsets(dialog.GetBeginOffset(), dialog.GetEndOffset());
  CFormRepair* form = CFormRepair::Shown();
  // Without a repair form on show the row becomes empty, though the offsets are already the new
  // ones.
  SetValue(form ? form->GetEducationText(beginOffset_, endOffset_) : QString());
  if (form) form->ScrollToChar(beginOffset_);
  owner_.MarkChanged(data_);
}
