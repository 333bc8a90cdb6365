/*
 * Builds the separator page and keeps the choice in step between the options, the controls and the
 * sample. OnInitDialog makes the controls and fills them from the options. From then on the
 * controls hold the current choice, and GetSeparator, SeparatorProblem and SaveSettings copy them
 * to the members through ReadControls before using them. Activating the page rebuilds the sample
 * from the wizard, which must be a CMasterExportDlg for any rows to appear. CExportSeparator
 * decides what a choice means, and CExportPreview how the sample is cut.
 */
#include "manager/export/ExportDelim.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "com/CollectionItem.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/export/ExportPreview.h"
#include "manager/export/ExportSeparator.h"
#include "manager/export/MasterExportDlg.h"
#include "ui/XPGroupBox.h"

namespace {

// The control's object name and its label. The place in kChoices is the index that
// CExportSeparator works with, so the two tables must keep the same order.
struct Choice {
  int id;
  const char* text;
};

// In the order of their indexes; "&&" shows one "&".
constexpr Choice kChoices[CExportSeparator::kChoiceCount] = {
    {1056, ";"}, {1057, "&&"}, {1069, "|"}, {1071, "$"}, {1183, "Other"}};

// The cells go into a fixed array, so no more may come than it holds; CExportPreview caps them at
// four. The row count before the row is added, starting at 0, becomes its item data.
void AddSampleRow(CRecordListCtrl& sample, const std::vector<std::string>& cells) {
  RowText4 row;
  std::copy(cells.begin(), cells.end(), row.texts.begin());
  row.itemData = static_cast<DWORD>(sample.GetItemCount());
  sample.AddRow(row);
}

}  // namespace

CExportDelim::CExportDelim(QString caption, QWidget* parent)
    : CWizardPage(kPageId, parent), caption_(std::move(caption)) {
  setObjectName(QStringLiteral("ExportDelim"));
}

bool CExportDelim::OnInitDialog() {
  auto* title = new QLabel(QString::fromStdString(LoadResString(str::kSelectDelimiter)), this);
  title->setObjectName(QStringLiteral("title"));
  auto* separator = new CXPGroupBox(QStringLiteral("Separator"), this);
  separator->setObjectName(QStringLiteral("1086"));
  choices_ = new QButtonGroup(this);
  auto* row = new QHBoxLayout(separator);
  for (int i = 0; i < CExportSeparator::kChoiceCount; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(kChoices[i].text), separator);
    radio->setObjectName(QString::number(kChoices[i].id));
    // The button's id in the group is the choice index, so checkedId() later gives the very number
    // that is stored and passed to CExportSeparator.
    choices_->addButton(radio, i);
    row->addWidget(radio);
  }
  other_ = new QLineEdit(separator);
  other_->setObjectName(QStringLiteral("1184"));
  // Set before the stored text is filled in below, so a longer stored text is cut to its first
  // character.
  other_->setMaxLength(1);
  other_->setFixedWidth(other_->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 12);
  row->addWidget(other_);
  row->addStretch(1);
  auto* sampleGroup = new CXPGroupBox(QStringLiteral("Sample"), this);
  sampleGroup->setObjectName(QStringLiteral("1087"));
  sample_ = new CRecordListCtrl(sampleGroup);
  sample_->setObjectName(QStringLiteral("1058"));
  sample_->m_bSortable = false;
  sample_->setShowGrid(true);
  sample_->setSelectionBehavior(QAbstractItemView::SelectRows);
  sample_->horizontalHeader()->hide();
  // The narrow "..." column is narrower than the style's smallest section.
  sample_->horizontalHeader()->setMinimumSectionSize(1);
  auto* sampleLayout = new QVBoxLayout(sampleGroup);
  sampleLayout->addWidget(sample_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(separator);
  layout->addWidget(sampleGroup, 1);
  CWizardPage::OnInitDialog();
  ApplyGroupBoxStyle(*separator);
  ApplyGroupBoxStyle(*sampleGroup);

  CRegistrySettings options(settings::kKeyOptions);
  // A number outside the fixed choices comes back as Other: a stored 7 gives index 4, so button()
  // below finds a button whatever was stored.
  index_ = CExportSeparator::IndexFromStored(options.GetDword(settings::kDelim));
  otherText_ = QString::fromUtf8(options.GetString(settings::kDelimOther));
  choices_->button(index_)->setChecked(true);
  other_->setText(otherText_);
  return true;
}

void CExportDelim::OnSetActive() {
  shown_ = true;
  Wizard()->SetTitle(caption_);
  RefreshList();
}

// Before OnInitDialog there are no controls to read, and the members keep what they hold.
void CExportDelim::ReadControls() {
  if (!choices_) return;
  index_ = choices_->checkedId();
  otherText_ = other_->text();
}

std::string CExportDelim::GetSeparator() {
  ReadControls();
  return CExportSeparator::Text(index_, otherText_.toStdString());
}

std::string CExportDelim::SeparatorProblem() {
  ReadControls();
  const std::optional<std::string> problem = CExportSeparator::Problem(index_, otherText_.toStdString());
  if (!problem) return {};
  other_->setFocus();
  return *problem;
}

// Starts from nothing at each activation, since fields may have been checked, unchecked or moved
// on the first page in the meantime.
void CExportDelim::RefreshList() {
  // The widths come from the list's size: lay the page out first when it was just shown.
  if (QLayout* frameLayout = window()->layout()) frameLayout->activate();
  sample_->DeleteAllColumns();
  auto* frame = qobject_cast<CMasterExportDlg*>(Wizard());
  if (!frame) return;
  RunReported(
      "CExportDelim::RefreshList()",
      [&] {
        const int checked = frame->CheckedFieldCount();
        // Five checked fields give four widths, the last one for the "..." column. No checked
        // field gives none, and the sample then stays without rows.
        const std::vector<int> widths = CExportPreview::ColumnWidths(checked, sample_->viewport()->width());
        for (int width : widths) sample_->InsertColumn(sample_->GetColumnCount(), "", Qt::AlignLeft, width);
        if (widths.empty()) return;
        // Counts the rows added. The fourth makes "4 < 4" false, and that result ends the walk in
        // ForEachCandidate, so the rest of a long result is not read.
        int rows = 0;
        frame->ForEachCandidate([&](ICandidate& candidate) {
          AddSampleRow(*sample_, CExportPreview::Row(frame->CheckedFieldValues(candidate)));
          return ++rows < CExportPreview::kMaxRows;
        });
        AddSampleRow(*sample_, CExportPreview::LastRow(checked));
      },
      TextErrors::kReported);
  // The sample is only looked at: no row stays selected.
  sample_->setCurrentIndex({});
  sample_->clearSelection();
}

// A page that was never activated leaves the stored choice alone. Otherwise the controls are read
// once more, as the user may have changed them since the last export.
void CExportDelim::SaveSettings() {
  if (!shown_) return;
  ReadControls();
  CRegistrySettings options(settings::kKeyOptions);
  options.SetDword(static_cast<DWORD>(index_), settings::kDelim);
  options.SetString(otherText_.toUtf8().constData(), settings::kDelimOther);
}

// Returning without ignore() leaves the event accepted, so Enter and Escape stop here instead of
// travelling on to the parent widgets.
void CExportDelim::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) return;
  CWizardPage::keyPressEvent(event);
}
