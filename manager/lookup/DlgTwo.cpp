/*
 * Edits a state's full and short name and its list of area codes. Each area row carries the area's
 * position in the collection, by which OnButtonEdit and OnButtonRemove find the object again. Area
 * changes are written to the collection at once, flagged New, Edit or Del, and Cancel does not
 * take them back. The two names stay in their edits until OnOK has tested and trimmed them, and
 * GetNames then reads them.
 */
#include "manager/lookup/DlgTwo.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "manager/controls/ClientFormats.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/DialogLooks.h"
#include "manager/lookup/DlgOne.h"
#include "manager/lookup/PlaceRules.h"
#include "ui/TipButton.h"
#include "ui/XPGroupBox.h"

namespace {

CTipButton* MakeButton(const QString& text, const char* name, const char* icon) {
  auto* button = new CTipButton(text);
  button->setObjectName(name);
  button->setIcon(QIcon(icon));
  return button;
}

// The limit also cuts a preset text that is too long.
QLineEdit* MakeEdit(const std::string& text, const char* name, int limit) {
  auto* edit = new QLineEdit(QString::fromStdString(text));
  edit->setObjectName(name);
  edit->setMaxLength(limit);
  return edit;
}

}  // namespace

CDlgTwo::CDlgTwo(const std::string& caption, const std::string& fullName, const std::string& shortName,
                 ComPtr<IAreas> areas, QWidget* owner)
    : QDialog(owner),
      areas_(std::move(areas)),
      fullName_(MakeEdit(fullName, "fullName", kFullNameLimit)),
      shortName_(MakeEdit(shortName, "shortName", kShortNameLimit)),
      areaList_(new CRecordListCtrl) {
  setObjectName("DlgTwo");
  setWindowTitle(QString::fromStdString(caption));

  QDialogButtonBox* buttons = MakeOkCancelButtons(*this, [this] { OnOK(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeStateGroup());
  layout->addWidget(MakeAreaGroup(), 1);
  layout->addWidget(MakeRequiredLabel(LoadResString(str::kRequiredFieldsNote), this));
  layout->addWidget(buttons);
  resize(420, 380);
  // Comes last because MakeAreaGroup has to give the list its column before rows go in.
  FillArea();
}

CDlgTwo::~CDlgTwo() { balloon_.Hide(); }

QWidget* CDlgTwo::MakeStateGroup() {
  auto* group = new CXPGroupBox(tr("State info"));
  ApplyGroupBoxStyle(*group);
  auto* grid = new QGridLayout(group);
  grid->addWidget(MakeRequiredLabel(FormatRequiredLabel(LoadResString(str::kFullName)), group), 0, 0);
  grid->addWidget(fullName_, 0, 1);
  grid->addWidget(MakeRequiredLabel(FormatRequiredLabel(LoadResString(str::kShortName)), group), 1, 0);
  grid->addWidget(shortName_, 1, 1);
  shortName_->setMaximumWidth(60);
  grid->setColumnStretch(1, 1);
  return group;
}

QWidget* CDlgTwo::MakeAreaGroup() {
  auto* group = new CXPGroupBox(tr("Area Code"));
  ApplyGroupBoxStyle(*group);
  areaList_->setObjectName("areaList");
  // Edit and Remove work on one row, so no more than one can be selected.
  areaList_->setSelectionMode(QAbstractItemView::SingleSelection);
  areaList_->InsertColumn(0, LoadResString(str::kName), Qt::AlignLeft);
  areaList_->horizontalHeader()->setStretchLastSection(true);
  // A double click is the same as the Edit button; the handler ignores the clicked index and uses
  // the selection mark.
  connect(areaList_, &QAbstractItemView::doubleClicked, this, &CDlgTwo::OnButtonEdit);

  auto* add = MakeButton(QString::fromStdString(LoadResString(str::kAdd)), "addArea", ":/icons/file-plus.svg");
  auto* edit = MakeButton(QString::fromStdString(LoadResString(str::kEdit)), "editArea", ":/icons/tag.svg");
  auto* remove = MakeButton(QString::fromStdString(LoadResString(str::kRemove)), "removeArea", ":/icons/trash-2.svg");
  connect(add, &QPushButton::clicked, this, &CDlgTwo::OnButtonAdd);
  connect(edit, &QPushButton::clicked, this, &CDlgTwo::OnButtonEdit);
  connect(remove, &QPushButton::clicked, this, &CDlgTwo::OnButtonRemove);
  auto* column = new QVBoxLayout;
  column->addWidget(add);
  column->addWidget(edit);
  column->addWidget(remove);
  column->addStretch(1);

  auto* row = new QHBoxLayout(group);
  row->addWidget(areaList_, 1);
  row->addLayout(column);
  return group;
}

// Returns the texts as they stand in the edits. They are trimmed only once OnOK has accepted,
// because it writes the trimmed names back.
void CDlgTwo::GetNames(std::string& fullName, std::string& shortName) const {
  fullName = fullName_->text().toStdString();
  shortName = shortName_->text().toStdString();
}

void CDlgTwo::FillArea() {
  // Without a collection from the caller, the dialog makes its own and has no rows to show. If
  // that fails, areas_ stays null and the three button handlers return without doing anything.
  if (!areas_) {
    if (FAILED(CreateInstance(CLSID_AreasObj, &areas_)) && g_pLogFile)
      g_pLogFile->WriteError("Error m_pIAreas.CreateInstance(__uuidof(AreasObj))");
    return;
  }
  RunReported("CDlgTwo::FillArea()", [this] {
    const LONG count = ValueOf(*areas_.Get(), &IAreas::get_Count);
    for (LONG i = 0; i < count; ++i) {
      ComPtr<IArea> area = ItemOf<IArea>(*areas_.Get(), i);
      // Removed areas remain in the collection, so they are skipped here. With areas 0, 1 and 2
      // and area 1 marked Del, the rows 0 and 1 carry the data 0 and 2.
      if (ValueOf(*area.Get(), &IArea::get_Del) != 0) continue;
      areaList_->InsertRow(TextOf(*area.Get(), &IArea::get_Name),
                           static_cast<DWORD>(ValueOf(*area.Get(), &IArea::get_Item)));
    }
    areaList_->SelectRow(0);
  });
}

void CDlgTwo::OnButtonAdd() {
  if (!areas_) return;
  CDlgOne dialog("Add: Area Code", "", this, kAreaCodeLimit);
  // The collection is untouched until the code dialog is accepted, and that dialog does not accept
  // a blank code.
  if (dialog.exec() != QDialog::Accepted) return;
  const std::string code = dialog.GetText();
  RunReported("CDlgTwo::OnButtonAdd()", [&] {
    // The count before Add is the position the new area will have: with areas 0 to 2 present, n is
    // 3. Areas marked Del still hold their places, so a position is not given out twice.
    const LONG n = ValueOf(*areas_.Get(), &IAreas::get_Count);
    ComPtr<IArea> area;
    if (FAILED(CreateInstance(CLSID_AreaObj, &area)) || !area) {
      if (g_pLogFile) g_pLogFile->WriteError("Error m_pIArea.CreateInstance(__uuidof(AreaObj))");
      return;
    }
    ThrowIfFailed(area->put_Name(Bstr(code)));
    ThrowIfFailed(area->put_Item(n));
    ThrowIfFailed(area->put_New(1));
    // The row is inserted after the area is in the collection, so its data points at an existing
    // entry.
    ThrowIfFailed(areas_->Add(area.Get()));
    areaList_->SelectRow(areaList_->InsertRow(code, static_cast<DWORD>(n)));
  });
}

void CDlgTwo::OnButtonEdit() {
  const int sel = areaList_->GetSelectionMark();
  if (sel < 0 || !areas_) return;
  RunReported("CDlgTwo::OnButtonEdit()", [&] {
    // The row number cannot serve as the index, since removed areas have no row; the item data
    // holds the real position.
    const DWORD position = areaList_->GetItemData(sel);
    ComPtr<IArea> area = ItemOf<IArea>(*areas_.Get(), static_cast<LONG>(position));
    CDlgOne dialog("Edit: Area Code", TextOf(*area.Get(), &IArea::get_Name), this, kAreaCodeLimit);
    if (dialog.exec() != QDialog::Accepted) return;
    ThrowIfFailed(area->put_Name(Bstr(dialog.GetText())));
    // Set whenever the code dialog is accepted, even if the text is the same. An area added in
    // this dialog can thus have had both New and Edit set.
    ThrowIfFailed(area->put_Edit(1));
    // The position is passed along with the new text, because later edits and removals still need
    // it as the row's data.
    areaList_->AddRow(RowTexts<1>{true, {dialog.GetText()}, position, sel});
  });
}

void CDlgTwo::OnButtonRemove() {
  const int sel = areaList_->GetSelectionMark();
  if (sel < 0 || !areas_) return;
  RunReported("CDlgTwo::OnButtonRemove()", [&] {
    ComPtr<IArea> area = ItemOf<IArea>(*areas_.Get(), static_cast<LONG>(areaList_->GetItemData(sel)));
    // Marking the area instead of taking it out keeps the positions in the other rows valid and
    // leaves the caller a record of what was removed.
    ThrowIfFailed(area->put_Del(1));
    areaList_->DeleteSelected();
    areaList_->SelectRow(0);
  });
}

// The names are tested once the blanks around them are cut, so that a
// state is never stored without a name.
void CDlgTwo::OnOK() {
  std::string fullName;
  std::string shortName;
  GetNames(fullName, shortName);
  const std::string missing = CPlaceRules::MissingStateField(fullName, shortName);
  if (!missing.empty()) {
    // When both names are blank, the full name comes first. MissingStateField must test in the
    // same order, or the balloon would name one field and point at the other.
    QLineEdit* edit = TrimString(fullName).empty() ? fullName_ : shortName_;
    balloon_.ShowRequired(edit, missing);
    edit->setFocus();
    return;
  }
  // The edits are rewritten before accept because GetNames does not trim: " Ohio " is left as
  // "Ohio" for the caller to read.
  fullName_->setText(QString::fromStdString(TrimString(fullName)));
  shortName_->setText(QString::fromStdString(TrimString(shortName)));
  accept();
}
