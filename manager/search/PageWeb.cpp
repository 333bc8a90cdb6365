/*
 * Lets the user tie a search to a project and shows that project's post text, client and posted
 * sites in read-only boxes. A refresh reloads the project collection and refills the combo,
 * opening a saved search picks the row by project id, and a reset returns to the first row. Each
 * of these paths ends in the same handler, which fills the boxes from the current row. Combo rows
 * hold positions in the shared collection, not ids, so the two must be refilled together.
 */
#include "manager/search/PageWeb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "flow/NLFlow.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/search/LookupRecords.h"

namespace {

constexpr SHORT kCurrentProjects = 4;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The read-only boxes are painted almost white.
void ReadOnlyLook(QWidget& box) {
  QPalette palette = box.palette();
  palette.setColor(QPalette::Base, QColor(254, 254, 254));
  palette.setColor(QPalette::Text, Qt::black);
  box.setPalette(palette);
}

}  // namespace

CPageWeb::CPageWeb(QWidget* parent)
    : CCriteriaPage(parent),
      postText_(new QPlainTextEdit),
      projectLabel_(new QLabel(Text(LoadResString(str::kProjectForSof)))),
      project_(new QComboBox),
      client_(new QLineEdit),
      sites_(new QPlainTextEdit) {
  setObjectName(QStringLiteral("PageWeb"));
  project_->setObjectName(QStringLiteral("WebProject"));
  BuildControls();
  // The activated signal comes only from a user's choice, not from setCurrentIndex, so code that
  // moves the selection has to call the handler itself.
  connect(project_, qOverload<int>(&QComboBox::activated), this, [this] { OnSelchangeComboProject(); });
}

CPageWeb::~CPageWeb() = default;

// The controls were made without a parent; placing them in the page's layout gives them one, and
// Qt then deletes them with the page.
void CPageWeb::BuildControls() {
  for (QWidget* box : std::initializer_list<QWidget*>{postText_, client_, sites_}) ReadOnlyLook(*box);
  postText_->setReadOnly(true);
  client_->setReadOnly(true);
  sites_->setReadOnly(true);
  auto* side = new QVBoxLayout;
  side->addWidget(projectLabel_);
  side->addWidget(project_);
  side->addWidget(new QLabel(QStringLiteral("Client:")));
  side->addWidget(client_);
  side->addWidget(new QLabel(QStringLiteral("Posted Sites:")));
  side->addWidget(sites_, 1);
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(postText_, 1);
  page->addLayout(side, 1);
}

// Gives an empty pointer for no selection (-1), for the "not applicable" row, whose stored
// position is -1, and for a position past the collection's end.
ComPtr<IProject> CPageWeb::ProjectAt(int comboIndex) const {
  if (!projects_ || comboIndex < 0) return {};
  const int position = project_->itemData(comboIndex).toInt();
  if (position < 0 || position >= lookup::CountOf(*projects_.Get())) return {};
  return ItemOf<IProject>(*projects_.Get(), position);
}

// Made at the first refresh: the page is built before anybody logs on.
// A failure is logged only, as on the other pages: a box here would stop
// every refresh of the form in a window without data objects.
void CPageWeb::EnsureProjects() {
  // An existing collection is kept; after a failed creation the pointer is still empty, so the
  // next refresh tries again.
  if (projects_ || SUCCEEDED(CreateInstance(CLSID_ProjectsObj, &projects_))) return;
  if (g_pLogFile) g_pLogFile->WriteError(MessageText(Msg::FailedFunctionReinstall, "ProjectsObj", "PageWeb", __LINE__));
}

void CPageWeb::UpdateProject() {
  EnsureProjects();
  // Must be read before the combo is cleared and Init reloads the collection, because the id is
  // found through the old row's position.
  const LONG chosen = GetCurrentProjectID();
  int select = 0;
  project_->clear();
  project_->addItem(Text(LoadResString(str::kNotApplicable)), -1);
  RunReported("CPageWeb::UpdateProject()", [&] {
    if (projects_) {
      ThrowIfFailed(projects_->Init(gc_user.GetUserId(), gc_user.GetAccessLevel(), kCurrentProjects));
      lookup::AppendRecords<IProject>(*project_, *projects_.Get());
      // Row 0 is "not applicable", so the project at position 2 is row 3. A chosen project that is
      // no longer in the list leaves row 0 selected.
      for (LONG i = 0, count = lookup::CountOf(*projects_.Get()); chosen >= 0 && i < count; ++i)
        if (lookup::IdOf(*ItemOf<IProject>(*projects_.Get(), i).Get()) == chosen) select = static_cast<int>(i) + 1;
    }
  });
  project_->setCurrentIndex(select);
  OnSelchangeComboProject();
}

LONG CPageWeb::GetCurrentProjectID() const {
  try {
    ComPtr<IProject> project = ProjectAt(project_->currentIndex());
    return project ? ValueOf(*project.Get(), &IProject::get_Id) : -1;
  } catch (...) {
    return -1;
  }
}

void CPageWeb::SelectProject(LONG projectId) {
  int select = 0;
  RunReported("CPageWeb::GetCurrentProjectID()", [&] {
    // Searches only rows already loaded, starting after "not applicable"; an unknown id falls back
    // to row 0.
    for (int i = 1; i < project_->count(); ++i) {
      ComPtr<IProject> project = ProjectAt(i);
      if (project && ValueOf(*project.Get(), &IProject::get_Id) == projectId) {
        select = i;
        break;
      }
    }
  });
  project_->setCurrentIndex(select);
  OnSelchangeComboProject();
}

void CPageWeb::OnSelchangeComboProject() {
  // Declared outside the guarded block so that a row without a project, or a text that could not
  // be read, empties its box instead of leaving the previous project's text.
  std::string post, sites, client;
  RunReported("CPageWeb::OnSelchangeComboProject()", [&] {
    if (ComPtr<IProject> project = ProjectAt(project_->currentIndex())) {
      post = TextOf(*project.Get(), &IProject::get_PostText);
      sites = TextOf(*project.Get(), &IProject::get_SiteList);
      client = TextOf(*project.Get(), &IProject::get_ClientName);
    }
  });
  postText_->setPlainText(Text(post));
  sites_->setPlainText(Text(sites));
  client_->setText(Text(client));
}

void CPageWeb::Reset() {
  // The combo has no rows until the first refresh; the handler then finds no project and just
  // empties the boxes.
  if (project_->count() > 0) project_->setCurrentIndex(0);
  OnSelchangeComboProject();
}

void CPageWeb::OnRefresh() { UpdateProject(); }

void CPageWeb::OpenSearch(ISof& search) { SelectProject(ValueOf(search, &ISof::get_ProjectID)); }
