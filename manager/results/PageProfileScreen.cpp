/*
 * Shows one candidate on a form tab: a grid of fields on top, then the education text, the
 * employment history and the resume segment of the selected period. The fields and the education
 * text are held in the map fields_ under their ProfileField, so filling, colouring, reading and
 * clearing share the same lookups. ShowCandidate colours and fills them and then lists the
 * history. A selection change there runs ChangeTextHistory, which cuts the segment out of the
 * selected candidate's texts; historyFilled_ keeps it quiet while the list is being filled.
 */
#include "manager/results/PageProfileScreen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>

#include "com/CollectionItem.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/RecordValue.h"
#include "manager/results/GapListCtrl.h"
#include "manager/results/ResultSelection.h"
#include "ui/ColorEdit.h"

namespace {

// These values have blue in the high byte and red in the low one: 0xFF0000 is pure blue, and
// 0xCCFFFF has blue CC with green and red FF, which gives light yellow. They go through
// ColorFromRef, because QColor's own integer form expects red first.
constexpr DWORD kManualText = 0xFF0000;   // blue
constexpr DWORD kManualBack = 0xCCFFFF;   // light yellow
constexpr DWORD kSegmentBack = 0xFEFEFE;  // the period segment reads as white, not as a grey read-only box
constexpr int kFieldColumns = 3;          // label and edit pairs in a row
constexpr int kEducationSegmentRows = 2;  // of every 3 in the upper fifth of the lower part

struct HistoryColumn {
  const char* caption;
  int width;
};
// Wide enough for a period and the captions in the desktop's usual font.
constexpr HistoryColumn kHistoryColumns[] = {
    {"Period", 180}, {"YY.MM", 60}, {"Title/Position", 120}, {"Desirable Comp.", 120}, {"Skill searched", 1200}};

// A CColorEdit is coloured through its own setters, any other widget through its palette, where
// Base is the background of a text box.
void PaintField(QWidget& field, const QColor& text, const QColor& back) {
  if (auto* edit = qobject_cast<CColorEdit*>(&field)) {
    edit->SetTextColor(text);
    edit->SetBkColor(back);
    return;
  }
  QPalette colours = field.palette();
  colours.setColor(QPalette::Text, text);
  colours.setColor(QPalette::Base, back);
  field.setPalette(colours);
}

void ShowText(QWidget& field, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(&field))
    line->setText(text);
  else if (auto* box = qobject_cast<QPlainTextEdit*>(&field))
    box->setPlainText(text);
}

// The counterpart of ShowText. A widget of neither type gives a null string, which counts as
// empty.
QString FieldValue(const QWidget& field) {
  if (auto* line = qobject_cast<const QLineEdit*>(&field)) return line->text();
  if (auto* box = qobject_cast<const QPlainTextEdit*>(&field)) return box->toPlainText();
  return {};
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CPageProfileScreen::CPageProfileScreen(CResultSelection& selection, QWidget* parent)
    : QWidget(parent),
      selection_(selection),
      fieldsArea_(new QWidget(this)),
      blacklist_(new QCheckBox("Blacklist candidate")),
      educationSegment_(new QPlainTextEdit(this)),
      history_(new CGapListCtrl(this)),
      periodSegment_(new QPlainTextEdit(this)) {
  BuildControls();
}

CPageProfileScreen::~CPageProfileScreen() = default;

// Must run before SetField or MarkManualFields, which look fields up with at() and so throw for
// one that was not entered in fields_. A field added to the profile and returned by MarkableFields
// or ManualFields needs an entry here too.
void CPageProfileScreen::BuildControls() {
  auto* grid = new QGridLayout(fieldsArea_);
  grid->setContentsMargins(4, 4, 4, 2);
  grid->setVerticalSpacing(3);
  AddField(ProfileField::kReceived, "Received:", 0, 0);
  AddField(ProfileField::kFirstName, "First Name:", 0, 1);
  AddField(ProfileField::kLastName, "Last Name:", 0, 2);
  AddField(ProfileField::kEmail, "E-Mail:", 1, 0);
  AddField(ProfileField::kPhone, "Phone #:", 1, 1);
  AddField(ProfileField::kLocation, "Location:", 1, 2);
  AddField(ProfileField::kAcademicDegree, "Academic Degree:", 2, 0);
  AddField(ProfileField::kEducationType, "US or Foreign Education:", 2, 1);
  AddField(ProfileField::kJobTitle, "Job Title:", 2, 2);
  AddField(ProfileField::kOverallExperience, "Overall Experience:", 3, 0);
  AddField(ProfileField::kAverageJobTenure, "Average job tenure:", 3, 1);
  AddField(ProfileField::kSalary, "Salary:", 3, 2);
  AddField(ProfileField::kInternationalExperience, "International Experience:", 4, 0);
  AddField(ProfileField::kStatesWorked, "States worked:", 4, 1);
  // The check box takes the free third pair of row 4, grid columns 4 and 5. It was created without
  // a parent; adding it to the grid makes fieldsArea_ its parent and owner.
  grid->addWidget(blacklist_, 4, 4, 1, 2);
  grid->addWidget(new QLabel("Education, Employment history, Resume segment of selected work period:"), 5, 0, 1,
                  2 * kFieldColumns);
  // Columns 1, 3 and 5 hold the edits and share the spare width, while the label columns keep
  // their natural width.
  for (int column = 1; column < 2 * kFieldColumns; column += 2) grid->setColumnStretch(column, 1);

  // This box lies outside the grid but is entered in the map, so that SetField and Clear reach it
  // like the other fields. The period segment is not entered, which is why it is cleared
  // separately.
  fields_[ProfileField::kEducationSegment] = educationSegment_;
  PaintField(*educationSegment_, Qt::black, Qt::white);

  // Sorting is off here and on the header below, so the periods stay in the collection's order and
  // row 0, which FillEmpHistory selects, is the first period.
  history_->m_bSortable = false;
  history_->m_bColorRows = true;
  history_->setSelectionBehavior(QAbstractItemView::SelectRows);
  history_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int column = 0; column < static_cast<int>(std::size(kHistoryColumns)); ++column)
    history_->InsertColumn(column, kHistoryColumns[column].caption, Qt::AlignLeft, kHistoryColumns[column].width);
  history_->horizontalHeader()->setSectionsClickable(false);
  LoadListColors(*history_);
  // Both signals are needed: the keyboard moves the current row without a click, and a click on
  // the current row raises no row change. A click on another row can run the slot twice, with the
  // same result.
  connect(history_, &QAbstractItemView::clicked, this, &CPageProfileScreen::ChangeTextHistory);
  connect(history_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &CPageProfileScreen::ChangeTextHistory);

  periodSegment_->setReadOnly(true);
  PaintField(*periodSegment_, Qt::black, ColorFromRef(kSegmentBack));
}

// Each pair takes two grid columns: for column 1 the label goes to grid column 2 and the edit to
// 3. The cast relies on BuildControls having set the grid on fieldsArea_ first.
void CPageProfileScreen::AddField(ProfileField field, const char* label, int row, int column) {
  auto* grid = static_cast<QGridLayout*>(fieldsArea_->layout());
  auto* edit = new CColorEdit(Qt::black, Qt::white);
  edit->ResetColors();
  grid->addWidget(new QLabel(label), row, 2 * column);
  grid->addWidget(edit, row, 2 * column + 1);
  fields_[field] = edit;
}

// The lower boxes belong to no layout, so they are placed by hand whenever the size changes.
void CPageProfileScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeLowerPart();
}

void CPageProfileScreen::ArrangeLowerPart() {
  // The fields keep the top; below them the education segment, the history
  // and the period segment share the rest as 2/15, 7/15 and 2/5.
  const int width = this->width();
  const int height = this->height();
  const int top = fieldsArea_->sizeHint().height();
  fieldsArea_->setGeometry(0, 0, width, top);
  // With a height of 900 and top 150, rest is 750, fifth 150 and twoFifths 300. The education box
  // then ends at 2 * 150 / 3 + 150 = 250 and the history at 600, which leaves heights of 100, 350
  // and 300. The last box runs to the bottom edge and so takes up what the integer divisions round
  // away.
  const int rest = height - top;
  const int fifth = rest / 5;
  const int twoFifths = (2 * rest) / 5;
  const int educationBottom = (kEducationSegmentRows * fifth) / 3 + top;
  const int historyBottom = fifth + twoFifths + top;
  educationSegment_->setGeometry(0, top, width, educationBottom - top);
  history_->setGeometry(0, educationBottom, width, historyBottom - educationBottom);
  periodSegment_->setGeometry(0, historyBottom, width, height - historyBottom);
}

void CPageProfileScreen::ShowCandidate(ICandidate& candidate) {
  const LONG manualMask = ValueOf(candidate, &ICandidate::get_Manual);
  MarkManualFields(manualMask);
  ShowFields(candidate);
  ShowEducationSegment(candidate);
  FillEmpHistory(candidate);
  SetField(ProfileField::kInternationalExperience,
           Text(GetEmploymentLocationName(ValueOf(candidate, &ICandidate::get_EmploymentLocation))));
  SetField(ProfileField::kEducationType,
           Text(GetEducationLocationName(ValueOf(candidate, &ICandidate::get_EducationLocation))));
  SetField(ProfileField::kReceived, Text(FormatReceived(ValueOf(candidate, &ICandidate::get_ReceiveDate))));
}

void CPageProfileScreen::ShowFields(ICandidate& candidate) {
  SetField(ProfileField::kFirstName, QTextOf(candidate, &ICandidate::get_FirstName));
  SetField(ProfileField::kLastName, QTextOf(candidate, &ICandidate::get_LastName));
  SetField(ProfileField::kEmail, QTextOf(candidate, &ICandidate::get_Email));
  SetField(ProfileField::kLocation, Text(JoinWithComma(ValueOf(candidate, &ICandidate::get_Location).str(),
                                                       ValueOf(candidate, &ICandidate::get_RState).str())));
  SetField(ProfileField::kPhone, QTextOf(candidate, &ICandidate::get_Phone));
  SetField(ProfileField::kAcademicDegree, QTextOf(candidate, &ICandidate::get_EducationLevel));
  SetField(ProfileField::kSalary, Text(FormatSalary(ValueOf(candidate, &ICandidate::get_Salary))));
  SetField(ProfileField::kJobTitle, QTextOf(candidate, &ICandidate::get_JobTitle));
  blacklist_->setChecked(ValueOf(candidate, &ICandidate::get_BlackList) != 0);
  SetField(ProfileField::kOverallExperience,
           Text(FormatExperience(ValueOf(candidate, &ICandidate::get_TotalExperience))));
  SetField(ProfileField::kAverageJobTenure,
           Text(FormatExperience(ValueOf(candidate, &ICandidate::get_AverageJobTenure))));
  SetField(ProfileField::kStatesWorked, QTextOf(candidate, &ICandidate::get_EmploymentStates));
}

void CPageProfileScreen::ShowEducationSegment(ICandidate& candidate) {
  const QString attach = QTextOf(candidate, &ICandidate::get_AttachText);
  // The offsets are applied to the attachment text when there is one, otherwise to the resume
  // text; fewer than two characters count as none. The length is taken in code points, so a single
  // character stored as a surrogate pair counts as 1, although QString::size() gives 2.
  const QString& source =
      attach.toStdU32String().size() >= 2 ? attach : QTextOf(candidate, &ICandidate::get_ResumeText);
  SetField(ProfileField::kEducationSegment, GetTextRange(source, ValueOf(candidate, &ICandidate::get_BeginOffset),
                                                         ValueOf(candidate, &ICandidate::get_EndOffset)));
}

// The reset comes first so that no mark of the previous candidate stays, then the masked fields
// are painted over it. Received and States worked come last and end black on white whatever the
// mask says.
void CPageProfileScreen::MarkManualFields(LONG manualMask) {
  for (ProfileField field : MarkableFields()) PaintField(*fields_.at(field), Qt::black, Qt::white);
  for (ProfileField field : ManualFields(manualMask))
    PaintField(*fields_.at(field), ColorFromRef(kManualText), ColorFromRef(kManualBack));
  PaintField(*fields_.at(ProfileField::kReceived), Qt::black, Qt::white);
  PaintField(*fields_.at(ProfileField::kStatesWorked), Qt::black, Qt::white);
}

void CPageProfileScreen::FillEmpHistory(ICandidate& candidate) {
  history_->DeleteAllRows();
  historyFilled_ = false;
  RunReported("CPageProfileScreen::FillEmpHistory()", [&] {
    // Kept in a member because the rows carry just positions, with which ChangeTextHistory fetches
    // the selected period later. If reading fails part-way, historyFilled_ stays false and
    // selecting one of the rows loads nothing.
    employments_ = ChildObjectOf<IEmployments>(candidate, &ICandidate::get_EmploymentsDb);
    const LONG count = ValueOf(*employments_.Get(), &IEmployments::get_Count);
    for (LONG position = 0; position < count; ++position)
      AddEmploymentRow(*ItemOf<IEmployment>(*employments_.Get(), position), position);
    historyFilled_ = true;
    history_->SelectRow(0);
    // Called directly as well, so that a candidate without periods gets an empty segment: there is
    // then no row whose selection could trigger it.
    ChangeTextHistory();
  });
}

void CPageProfileScreen::AddEmploymentRow(IEmployment& employment, LONG position) {
  const DATE begin = ValueOf(employment, &IEmployment::get_Begin);
  const DATE end = ValueOf(employment, &IEmployment::get_End);
  RowText5 row;
  row.texts = {FormatEmploymentPeriod(begin, end), FormatEmploymentDuration(begin, end),
               ValueOf(employment, &IEmployment::get_Title).str(),
               ValueOf(employment, &IEmployment::get_Companies).str(),
               ValueOf(employment, &IEmployment::get_Skills).str()};
  // The position in employments_, which ChangeTextHistory hands back to ItemOf.
  row.itemData = static_cast<DWORD>(position);
  history_->AddRow(row);
}

// Joins two sources: the offsets come from employments_, the texts from the candidate that
// selection_ reports. Both must belong to the same candidate, so the selection has to stand on the
// one whose history was filled. The segment is cleared first, so each early return after that
// leaves it empty.
void CPageProfileScreen::ChangeTextHistory() {
  if (!historyFilled_) return;
  periodSegment_->clear();
  RunReported("CPageProfileScreen::ChangeTextHistory()", [&] {
    const int row = history_->GetSelectionMark();
    if (row < 0 || !employments_) return;
    // Item data is unsigned; as a LONG, 0xFFFFFFFF becomes -1 and is turned away below.
    const LONG position = static_cast<LONG>(history_->GetItemData(row));
    if (position < 0) return;
    ComPtr<ICandidate> candidate = selection_.SelectedCandidate();
    if (!candidate) return;
    ComPtr<IEmployment> employment = ItemOf<IEmployment>(*employments_.Get(), position);
    periodSegment_->setPlainText(GetPeriodText(QTextOf(*candidate.Get(), &ICandidate::get_ResumeText),
                                               QTextOf(*candidate.Get(), &ICandidate::get_AttachText),
                                               ValueOf(*employment.Get(), &IEmployment::get_BeginOffset),
                                               ValueOf(*employment.Get(), &IEmployment::get_EndOffset)));
  });
}

void CPageProfileScreen::Clear() {
  for (auto& [field, widget] : fields_) ShowText(*widget, {});
  // Written after the loop has blanked the fields, so an empty page shows what FormatSalary makes
  // of 0.
  SetField(ProfileField::kSalary, Text(FormatSalary(0)));
  blacklist_->setChecked(false);
  MarkManualFields(0);
  history_->DeleteAllRows();
  // Cleared after the rows, because removing them can move the current row and so run
  // ChangeTextHistory.
  periodSegment_->clear();
}

void CPageProfileScreen::SetField(ProfileField field, const QString& text) { ShowText(*fields_.at(field), text); }

QString CPageProfileScreen::FieldText(ProfileField field) const { return FieldValue(*fields_.at(field)); }

QWidget& CPageProfileScreen::Field(ProfileField field) const { return *fields_.at(field); }

bool CPageProfileScreen::Blacklisted() const { return blacklist_->isChecked(); }

QString CPageProfileScreen::PeriodSegment() const { return periodSegment_->toPlainText(); }

QString CPageProfileScreen::FirstName() const { return FieldText(ProfileField::kFirstName); }
QString CPageProfileScreen::LastName() const { return FieldText(ProfileField::kLastName); }
QString CPageProfileScreen::Email() const { return FieldText(ProfileField::kEmail); }

QString CPageProfileScreen::GetTextRange(const QString& source, LONG begin, LONG end) {
  return TextRange(source, begin, end);
}

QString CPageProfileScreen::GetPeriodText(const QString& resume, const QString& attach, LONG begin, LONG end) {
  return PeriodText(resume, attach, begin, end);
}
