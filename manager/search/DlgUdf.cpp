/*
 * Lets the user pick a saved search to open, or name one to save over or add. FillList() loads one
 * collection per listed project into lists_, and each row's item data is an index into entries_,
 * which leads back to the collection and the position in it. Choosing a row copies its name to the
 * title, and accept() matches the title against the rows to set chosenEntry_. The caller reads
 * GetTitle() and GetChosenSearch() after the dialog closed with OK.
 */
#include "manager/search/DlgUdf.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/LogFile.h"
#include "flow/NLFlow.h"
#include "manager/controls/BalloonTip.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/search/LookupRecords.h"

namespace {

constexpr SHORT kCurrentProjects = 4;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The string resource must contain %s: without it find() gives npos and replace() throws
// std::out_of_range.
std::string RemoveQuestion(const std::string& name) {
  std::string text = LoadResString(str::kRemoveFilterQuestion);
  text.replace(text.find("%s"), 2, name);
  return text;
}

}  // namespace

CDlgUdf::CDlgUdf(const std::string& name, LONG projectId, Mode mode, QWidget* parent)
    : QDialog(parent),
      name_(name),
      projectId_(projectId),
      mode_(mode),
      header_(new QLabel),
      list_(new CRecordListCtrl),
      title_(new QLineEdit),
      ok_(new QPushButton(QStringLiteral("OK"))),
      cancel_(new QPushButton(QStringLiteral("Cancel"))),
      remove_(new QPushButton(QStringLiteral("Remove"))) {
  setObjectName(QStringLiteral("DlgUdf"));
  BuildControls();
  SetTitleLabel(*header_, LoadResString(str::kStoringFilterSettings));
  remove_->setVisible(mode_ == kSave);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->InsertColumn(0, LoadResString(str::kName), Qt::AlignLeft, 310);
  list_->InsertColumn(1, LoadResString(str::kModificationDate), Qt::AlignLeft, 100);
  list_->m_bColorRows = true;
  LoadListColors(*list_);
  setWindowTitle(Text(LoadResString(mode_ == kOpen ? str::kOpenSavedFilter : str::kSaveCurrentFilter)));
  title_->setEnabled(mode_ == kSave);
  // Runs before the selection signals are connected, so FillList() copies the selected name into
  // the title itself.
  FillList();
  connect(list_, &QAbstractItemView::clicked, this, [this] { TakeChosenName(); });
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { TakeChosenName(); });
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
  connect(ok_, &QPushButton::clicked, this, &CDlgUdf::accept);
  connect(cancel_, &QPushButton::clicked, this, &CDlgUdf::reject);
  connect(remove_, &QPushButton::clicked, this, &CDlgUdf::OnRemove);
  resize(460, 320);
}

CDlgUdf::~CDlgUdf() = default;

void CDlgUdf::BuildControls() {
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(new QLabel(QStringLiteral("Title:")));
  titleRow->addWidget(title_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(remove_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  ok_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header_);
  layout->addWidget(list_, 1);
  layout->addLayout(titleRow);
  layout->addLayout(buttons);
}

// Opening shows the searches of no project and of every project the user
// may see; saving those of the project saved for.
std::vector<LONG> CDlgUdf::ListedProjects() const {
  // The project given to the constructor stays first, because Searches() hands out the front
  // collection.
  std::vector<LONG> projects{projectId_};
  if (mode_ != kOpen) return projects;
  ComPtr<IProjects> visible;
  ThrowIfFailed(CreateInstance(CLSID_ProjectsObj, &visible));
  ThrowIfFailed(visible->Init(gc_user.GetUserId(), gc_user.GetAccessLevel(), kCurrentProjects));
  for (LONG i = 0, count = lookup::CountOf(*visible.Get()); i < count; ++i) {
    const LONG id = ValueOf(*ItemOf<IProject>(*visible.Get(), i).Get(), &IProject::get_Id);
    // A project already in the list is skipped, or its searches would be shown twice.
    if (std::find(projects.begin(), projects.end(), id) == projects.end()) projects.push_back(id);
  }
  return projects;
}

void CDlgUdf::FillList() {
  RunReported("CDlgUdf::FillList()", [&] {
    int preselectRow = -1;
    for (LONG project : ListedProjects()) {
      ComPtr<ISofs> searches;
      if (FAILED(CreateInstance(CLSID_SofsObj, &searches))) {
        if (g_pLogFile)
          g_pLogFile->WriteError("Error in void CDlgUdf::FillList() for m_pISofs.CreateInstance(__uuidof(SofsObj))");
        return;
      }
      ThrowIfFailed(searches->Init(project));
      // Stored before its rows are added, since AddRows() finds the collection by its index in
      // lists_, and kept so that the rows can fetch their records later.
      lists_.push_back(searches);
      AddRows(lists_.size() - 1, name_, preselectRow);
    }
    if (list_->GetItemCount() > 0) {
      // With no match preselectRow is still -1, which max() turns into the first row.
      list_->SelectRow(std::max(preselectRow, 0));
      TakeChosenName();
    }
    if (mode_ == kOpen && list_->GetItemCount() == 0) ok_->setEnabled(false);
  });
}

void CDlgUdf::AddRows(std::size_t list, const std::string& preselect, int& preselectRow) {
  ISofs& searches = *lists_[list].Get();
  for (LONG i = 0, count = lookup::CountOf(searches); i < count; ++i) {
    ComPtr<ISof> search = ItemOf<ISof>(searches, i);
    const std::string name = TextOf(*search.Get(), &ISof::get_Name);
    const DATE saved = ValueOf(*search.Get(), &ISof::get_DateRecord);
    // The item data is the size of entries_ before the push below, so it is the index of this
    // row's own entry. With two searches in the first collection, the first row of the second
    // carries 2, and entries_[2] is {1, 0}.
    list_->AddRow(
        RowText2{false, {name, FormatEnglishDate(saved, "%m.%d.%Y - %H:%M:%S")}, static_cast<DWORD>(entries_.size())});
    entries_.push_back({list, i});
    const int row = list_->GetItemCount() - 1;
    // Of several searches with the same name the first one listed is preselected.
    if (preselectRow < 0 && name == preselect) preselectRow = row;
  }
}

void CDlgUdf::TakeChosenName() {
  const int row = list_->GetSelectionMark();
  if (row >= 0) title_->setText(Text(list_->GetItemText(row, 0)));
}

ComPtr<ISof> CDlgUdf::SearchAt(int row) const {
  // Goes through the item data and not the row number: removing a row shifts the ones below it,
  // while entries_ keeps its size and order.
  const Entry& entry = entries_.at(list_->GetItemData(row));
  return ItemOf<ISof>(*lists_[entry.list].Get(), entry.index);
}

// Closes the dialog only with a title that is not blank and, when saving over an existing search,
// only after a Yes. The trimmed title is written back to the edit, so GetTitle() returns what was
// compared.
void CDlgUdf::accept() {
  const std::string title = TrimString(title_->text().toStdString());
  title_->setText(Text(title));
  if (title.empty()) {
    if (g_pBalloonTip) g_pBalloonTip->ShowRequired(title_, LoadResString(str::kName));
    title_->setFocus();
    return;
  }
  // Reset on each attempt, so a title that matches no row counts as a new search.
  chosenEntry_ = -1;
  for (int row = 0; row < list_->GetItemCount(); ++row) {
    // Both sides are trimmed and compared with regard to case, so "Java " matches "Java" but
    // "java" does not.
    if (TrimString(list_->GetItemText(row, 0)) != title) continue;
    if (mode_ == kSave && QMessageBox::question(this, Text(LoadResString(str::kConfirmation)),
                                                Text(LoadResString(str::kRewriteFilterQuestion)),
                                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
      return;
    // The entry index is kept instead of the row, as GetChosenSearch() looks it up in entries_.
    chosenEntry_ = static_cast<int>(list_->GetItemData(row));
    break;
  }
  QDialog::accept();
}

void CDlgUdf::OnRemove() {
  const int row = list_->GetSelectionMark();
  if (mode_ != kSave || row < 0) return;
  RunReported("CDlgUdf::OnRemove()", [&] {
    ComPtr<ISof> search = SearchAt(row);
    if (ConfirmRemove(this, RemoveQuestion(TextOf(*search.Get(), &ISof::get_Name))) != IDYES) return;
    // The record is marked deleted and its own collection updated before the row goes. A failure
    // in either call throws to RunReported, which leaves the row in the list.
    ThrowIfFailed(search->put_Del(1));
    ThrowIfFailed(lists_[entries_.at(list_->GetItemData(row)).list]->Update(0));
    list_->DeleteSelected();
    // Selects the row that moved up into the gap, or the new last one: removing row 4 of rows 0 to
    // 4 selects row 3.
    if (list_->GetItemCount() > 0) list_->SelectRow(std::min(row, list_->GetItemCount() - 1));
  });
}

std::string CDlgUdf::GetTitle() const { return title_->text().toStdString(); }

ComPtr<ISof> CDlgUdf::GetChosenSearch() const {
  // No entry means the title is new, and the caller gets null. Otherwise the record is fetched
  // from its collection again, which throws ComError on failure.
  if (chosenEntry_ < 0) return {};
  const Entry& entry = entries_.at(static_cast<std::size_t>(chosenEntry_));
  return ItemOf<ISof>(*lists_[entry.list].Get(), entry.index);
}

// Saving loads a single project, so the front collection is that project's; null when it could not
// be created.
ISofs* CDlgUdf::Searches() const { return lists_.empty() ? nullptr : lists_.front().Get(); }

void CDlgUdf::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitColumns();
}

// The name takes two thirds of the list, the date the rest.
void CDlgUdf::FitColumns() {
  const int width = list_->viewport()->width();
  const int scrollGap = list_->verticalScrollBar()->isVisible() ? 20 : 4;
  list_->setColumnWidth(0, width * 2 / 3);
  // A list 300 wide gives the name 200 and the date 96, or 80 while the scroll bar shows.
  list_->setColumnWidth(1, width / 3 - scrollGap);
}

void CDlgUdf::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The layout is applied first, so that the columns are fitted to the list's final width.
  layout()->activate();
  FitColumns();
}

void CDlgUdf::hideEvent(QHideEvent* event) {
  // The balloon is shared through a global, so it is taken down with the dialog whose field it
  // points at.
  if (g_pBalloonTip) g_pBalloonTip->Hide();
  QDialog::hideEvent(event);
}
