/*
 * Shows the searched skills as a one-column list and signals when one is chosen. Fill() loads the
 * rows with the signal held back by filled_, then sends it once for the first row; after that
 * clicks and key moves reach OnChosen() directly. The receiver asks GetSelectedSkill() for the
 * name, as the signal carries none.
 */
#include "manager/search/DlgSearchedSkills.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordListCtrl.h"

CDlgSearchedSkills::CDlgSearchedSkills(QWidget* parent) : QWidget(parent), list_(new CRecordListCtrl) {
  setObjectName(QStringLiteral("SearchedSkills"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  setPalette(white);
  list_->setObjectName(QStringLiteral("SearchedSkillsList"));
  list_->InsertColumn(0, "");
  list_->horizontalHeader()->hide();
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->m_bSortable = false;
  list_->m_bColorRows = true;
  const ListColors colors = ListColors::FromOptions();
  list_->SetColors(colors.oddText, colors.evenText, colors.oddBack, colors.evenBack);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  // Chosen by a click, also on the row already chosen, or by the keys.
  connect(list_, &QAbstractItemView::clicked, this, &CDlgSearchedSkills::OnChosen);
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CDlgSearchedSkills::OnChosen);
}

void CDlgSearchedSkills::Fill(ICandidateSkills* skills) {
  // Holds back SkillChosen while rows are inserted and selected, since each change of the current
  // row would otherwise ask for a highlight. Rows are added to those already listed, so Clear()
  // goes first when the list is to be replaced.
  filled_ = false;
  try {
    if (skills) {
      LONG count = 0;
      ThrowIfFailed(skills->get_Count(&count));
      for (LONG i = 0; i < count; ++i) {
        ComPtr<ICandidateSkill> skill = ItemOf<ICandidateSkill>(*skills, i);
        LONG del = 0;
        Bstr name;
        ThrowIfFailed(skill->get_Del(&del));
        if (del) continue;
        ThrowIfFailed(skill->get_Skill(&name));
        // The row carries its position in the collection, which differs from the row number once a
        // deleted skill was skipped: with the second of three deleted, rows 0 and 1 carry 0 and 2.
        list_->InsertRow(name.str(), static_cast<DWORD>(i));
      }
    }
  } catch (const ComError& error) {
    // The rows read before the failure stay, and the first of them is still selected below.
    ReportComError(error);
  }
  // Choosing the first row ends the fill with one highlight.
  if (list_->GetItemCount() > 0) list_->SelectRow(0);
  filled_ = true;
  if (list_->GetItemCount() > 0) OnChosen();
}

void CDlgSearchedSkills::Clear() { list_->DeleteAllRows(); }

std::string CDlgSearchedSkills::GetSelectedSkill() const {
  const int row = list_->GetSelectionMark();
  return row < 0 ? std::string() : list_->GetItemText(row, 0);
}

void CDlgSearchedSkills::OnChosen() {
  if (filled_) emit SkillChosen();
}
