/*
 * Supplies a two-list dialog with industries on the left and the master skills of the chosen
 * industry on the right. The constructor sets titles and columns and then calls Open of the base
 * class; the three overrides load the lists and read the choice. There is one masterSkills_
 * collection, reloaded for each industry, so a position in the right list is valid only for the
 * industry loaded last.
 */
#include "manager/repair/DlgState.h"

#include "com/CollectionItem.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/search/LookupRecords.h"

CDlgState::CDlgState(const QString& industry, const QString& jobTitle, QWidget* parent)
    : CTwoListDlg(industry, jobTitle, {"CDlgState::OnInitDialog()", "CDlgState::FillJobTitle()", "CDlgState::OnOK()"},
                  parent) {
  setObjectName("DlgState");
  setWindowTitle("JobTitle");
  LeftList()->InsertColumn(0, LoadResString(str::kIndustries), Qt::AlignLeft, 450);
  RightList()->InsertColumn(0, LoadResString(str::kSkills), Qt::AlignLeft, 350);
  resize(840, 420);
  // Called in this constructor because virtual calls made in the base constructor would not yet
  // reach the overrides of this class. The columns have to be there by now.
  Open();
}

void CDlgState::LoadParents() {
  // Both collections are created before the first row is added; if either cannot be, the lists
  // stay empty.
  masterSkills_ = lookup::CreateCollection<IMasterSkills>(
      CLSID_MasterSkillsObj, {"CreateInstance(__uuidof(MasterSkillsObj))", "DlgState", __LINE__});
  if (!masterSkills_) return;
  industries_ = lookup::CreateCollection<IIndustrys>(CLSID_IndustrysObj,
                                                     {"CreateInstance(__uuidof(IndustrysObj))", "DlgState", __LINE__});
  if (!industries_) return;
  ThrowIfFailed(industries_->Init(0));
  const std::string wanted = first_.toStdString();
  int wantedRow = -1;
  const LONG count = lookup::CountOf(*industries_);
  for (LONG i = 0; i < count; ++i) {
    ComPtr<IIndustry> industry = ItemOf<IIndustry>(*industries_, i);
    const std::string name = lookup::NameOf(*industry);
    LeftList()->AddRow(RowText1{false, {name}, static_cast<DWORD>(lookup::ItemOf(*industry))});
    // The row just added is the last one. The test for a negative wantedRow makes the first of
    // several industries with the same name win.
    if (wantedRow < 0 && name == wanted) wantedRow = LeftList()->GetItemCount() - 1;
  }
  SelectRowOrFirst(*LeftList(), wantedRow);
}

void CDlgState::LoadChildren(LONG position) {
  ComPtr<IIndustry> industry = ItemOf<IIndustry>(*industries_, position);
  // Init replaces the skills of the industry shown before.
  ThrowIfFailed(masterSkills_->Init(lookup::IdOf(*industry)));
  ShowChildren<IMasterSkill>(*masterSkills_, "Job Title (" + lookup::NameOf(*industry) + " Industry)");
}

void CDlgState::ReadChoice(LONG parentPosition, LONG childPosition) {
  // Without a chosen industry both texts keep their values; with an industry but no job title,
  // first_ changes and second_ stays.
  if (parentPosition < 0 || !industries_) return;
  ComPtr<IIndustry> industry = ItemOf<IIndustry>(*industries_, parentPosition);
  first_ = QString::fromStdString(lookup::NameOf(*industry));
  if (childPosition < 0 || !masterSkills_) return;
  ComPtr<IMasterSkill> skill = ItemOf<IMasterSkill>(*masterSkills_, childPosition);
  second_ = QString::fromStdString(lookup::NameOf(*skill));
}
