/*
 * Runs a wizard: builds the frame, shows one page at a time and turns button clicks into page
 * changes. DoModal shows the first page through OnInitDialog, runs the event loop and takes the
 * pages down afterwards. A click on Back or Next asks the active page's hook, lets CWizardRoute
 * turn the answer into a list index, shows that page and only then updates the buttons. The order
 * of m_pages is the order of the wizard, and the m_bCreated and m_bActive flags of the pages, not
 * a member of the frame, tell which are built and which is shown.
 */
#include "manager/controls/WizardDialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/StringTable.h"
#include "manager/controls/WizardPage.h"

namespace {

// Keeps a window from repainting while a page change is under way.
class RedrawPause {
 public:
  explicit RedrawPause(QWidget* window) : window_(window) { window_->setUpdatesEnabled(false); }
  // Runs on each way out of ShowPage, so a refused page change does not leave the window frozen.
  ~RedrawPause() { window_->setUpdatesEnabled(true); }

 private:
  QWidget* window_;
};

QPushButton* AddButton(QHBoxLayout* row, const QString& text, int id) {
  auto* button = new QPushButton(text);
  // The numeric id serves as the object name, the same scheme by which PlaceholderWidget finds its
  // area.
  button->setObjectName(QString::number(id));
  // Enter would otherwise press Back, the first button.
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

}  // namespace

CWizardDialog::CWizardDialog(int templateId, QWidget* parent) : QDialog(parent), m_nTemplateID(templateId) {
  BuildFrame();
}

CWizardDialog::CWizardDialog(const QString& templateName, QWidget* parent)
    : QDialog(parent), m_templateName(templateName) {
  BuildFrame();
}

CWizardDialog::~CWizardDialog() {
  // The pages belong to the code that runs the wizard, not to the frame.
  for (CWizardPage* page : findChildren<CWizardPage*>()) page->setParent(nullptr);
}

void CWizardDialog::BuildFrame() {
  setWindowTitle("Wizard");
  // The pages lie across the whole top of the frame, as the buttons' row lies below them.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_area = new QWidget(this);
  m_area->setObjectName(QString::number(kIdPlaceholder));
  auto* pages = new QGridLayout(m_area);
  pages->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_area, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  auto* row = new QHBoxLayout;
  const int margin = style()->pixelMetric(QStyle::PM_LayoutRightMargin);
  row->setContentsMargins(margin, margin, margin, margin);
  // The stretch comes first, so the buttons gather at the right edge.
  row->addStretch(1);
  m_back = AddButton(row, "< Back", kIdBack);
  m_next = AddButton(row, "Next >", kIdNext);
  m_finish = AddButton(row, "Finish", kIdFinish);
  m_close = AddButton(row, "Close", kIdClose);
  layout->addLayout(row);
  m_buttonRow = row;
  connect(m_back, &QPushButton::clicked, this, &CWizardDialog::OnBack);
  connect(m_next, &QPushButton::clicked, this, &CWizardDialog::OnNext);
  connect(m_finish, &QPushButton::clicked, this, &CWizardDialog::OnFinish);
  // Close goes through reject, as Escape does, so both end in the virtual OnCancel and its
  // questions to the pages.
  connect(m_close, &QPushButton::clicked, this, &CWizardDialog::reject);
}

void CWizardDialog::AddPage(CWizardPage* page, int pageId) {
  // Replaces the id a page got from its constructor. Ids are not checked for duplicates; FindPage
  // gives the first match.
  page->m_nPageID = pageId;
  m_pages.push_back(page);
}

void CWizardDialog::SetPlaceholder(int controlId) { m_nPlaceholderID = controlId; }

QWidget* CWizardDialog::PlaceholderWidget() const {
  if (m_nPlaceholderID != 0)
    if (auto* area = findChild<QWidget*>(QString::number(m_nPlaceholderID))) return area;
  return m_area;
}

int CWizardDialog::DoModal() {
  OnInitDialog();
  const int result = exec();
  // Runs after the event loop ended, so a page that refuses here can no longer keep the wizard
  // open.
  OnDestroy();
  return result;
}

bool CWizardDialog::OnInitDialog() {
  ShowFirstPage();
  return true;
}

bool CWizardDialog::ShowPage(CWizardPage* page) {
  if (!page) return false;
  RedrawPause pause(this);
  if (!page->m_bCreated) {
    // The new page is built before the shown one is asked to leave, so a failing OnInitPage leaves
    // the current page on screen.
    page->Create(this, PlaceholderWidget());
    if (!page->OnInitPage()) return false;
  }
  // Also asks the page itself when it is already the active one; it is then hidden and shown
  // again.
  if (!HideActivePage()) return false;
  page->setEnabled(true);
  page->show();
  page->OnSetActive();
  // Set after OnSetActive: HideActivePage has cleared the old mark, so within that hook
  // GetActivePage does not yet find this page.
  page->m_bActive = true;
  return true;
}

bool CWizardDialog::HideActivePage() {
  CWizardPage* active = GetActivePage();
  if (!active) return true;
  if (!active->OnKillActive()) return false;
  active->hide();
  active->m_bActive = false;
  return true;
}

bool CWizardDialog::DestroyPage(CWizardPage* page) {
  if (!page->m_bCreated) return true;
  // Asked of each built page, not just of the active one. A refusal leaves the page built and
  // attached to the frame.
  if (!page->OnKillActive()) return false;
  page->OnDestroyPage();
  page->TakeDown();
  return true;
}

bool CWizardDialog::ShowFirstPage() {
  // Comes before Apply, so a page that refuses to leave keeps its button states too.
  if (!HideActivePage()) return false;
  Apply(CWizardRoute::AtStart(GetPageCount()));
  return ShowPage(GetPage(0));
}

void CWizardDialog::ShowNextPage() {
  const int index = GetActiveIndex();
  // Does nothing without an active page or on the last one. The OnWizardNext hook and the route
  // are bypassed, and Next and Finish keep their states.
  if (index < 0 || index + 1 >= GetPageCount()) return;
  if (ShowPage(GetPage(index + 1))) EnableBack(true);
}

bool CWizardDialog::ShowPageById(int pageId) {
  CWizardPage* page = FindPage(pageId);
  // ShowPage finds no active page after this, so OnKillActive is asked once and not twice.
  if (!page || !HideActivePage()) return false;
  return ShowPage(page);
}

bool CWizardDialog::SetActivePage(int index) {
  CWizardPage* page = GetPage(index);
  if (!page) return false;
  ShowPage(page);
  return true;
}

bool CWizardDialog::SetActivePage(CWizardPage* page) {
  ShowPage(page);
  return true;
}

CWizardPage* CWizardDialog::GetActivePage() const {
  const auto found = std::find_if(m_pages.begin(), m_pages.end(), [](CWizardPage* page) { return page->m_bActive; });
  return found == m_pages.end() ? nullptr : *found;
}

CWizardPage* CWizardDialog::FindPage(int pageId) const {
  const auto found =
      std::find_if(m_pages.begin(), m_pages.end(), [pageId](CWizardPage* page) { return page->m_nPageID == pageId; });
  return found == m_pages.end() ? nullptr : *found;
}

CWizardPage* CWizardDialog::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CWizardDialog::GetActiveIndex() const { return GetPageIndex(GetActivePage()); }

int CWizardDialog::GetPageCount() const { return static_cast<int>(m_pages.size()); }

int CWizardDialog::GetPageIndex(const CWizardPage* page) const {
  const auto found = std::find(m_pages.begin(), m_pages.end(), page);
  // A null page gives -1, which is how GetActiveIndex reports that no page is shown.
  return !page || found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

void CWizardDialog::EnableBack(bool enable) { m_back->setEnabled(enable); }
void CWizardDialog::EnableNext(bool enable) { m_next->setEnabled(enable); }
void CWizardDialog::EnableFinish(bool enable) { m_finish->setEnabled(enable); }

void CWizardDialog::SetTitle(const QString& title) { setWindowTitle(title); }
void CWizardDialog::SetTitle(int stringId) { SetTitle(QString::fromStdString(LoadResString(stringId))); }
void CWizardDialog::SetNextText(const QString& text) { m_next->setText(text); }
void CWizardDialog::SetFinishText(const QString& text) { m_finish->setText(text); }
void CWizardDialog::SetFinishText(int stringId) { SetFinishText(QString::fromStdString(LoadResString(stringId))); }

void CWizardDialog::ShowFinish(bool show) {
  // Changes visibility only; whether either button is enabled stays with EnableNext and
  // EnableFinish.
  m_finish->setVisible(show);
  m_next->setVisible(!show);
}

QPushButton* CWizardDialog::GetButton(int id) const {
  switch (id) {
    case kIdBack:
      return m_back;
    case kIdNext:
      return m_next;
    case kIdFinish:
      return m_finish;
    case kIdClose:
      return m_close;
    default:
      return nullptr;
  }
}

void CWizardDialog::OnBack() {
  // The hook answers before Move reads the active index, so a hook that changes the page itself is
  // taken into account.
  if (CWizardPage* active = GetActivePage()) Move(CWizardRoute::Direction::Back, active->OnWizardBack());
}

void CWizardDialog::OnNext() {
  if (CWizardPage* active = GetActivePage()) Move(CWizardRoute::Direction::Next, active->OnWizardNext());
}

void CWizardDialog::Move(CWizardRoute::Direction direction, int answer) {
  const std::optional<int> target = CWizardRoute::Target(PageIds(), GetActiveIndex(), answer, direction);
  // The buttons change only once the page is shown. With three pages, Next from index 1 with
  // answer 0 gives target 2, and AfterNext(2, 3) then turns Back on, Next off and Finish on.
  if (!target || !ShowPage(GetPage(*target))) return;
  Apply(direction == CWizardRoute::Direction::Back ? CWizardRoute::AfterBack(*target)
                                                   : CWizardRoute::AfterNext(*target, GetPageCount()));
}

void CWizardDialog::OnFinish() {
  CWizardPage* active = GetActivePage();
  // The active page may refuse first, before any page's OnWizardFinish has run.
  if (active && !active->OnKillActive()) return;
  for (CWizardPage* page : m_pages)
    if (page->m_bCreated && !page->OnWizardFinish()) return;
  done(kIdFinish);
}

void CWizardDialog::OnCancel() {
  for (CWizardPage* page : m_pages)
    if (page->m_bCreated && !page->OnQueryCancel()) return;
  // Ends the dialog through done, because reject is overridden to call OnCancel and would come
  // straight back here.
  done(IDCANCEL);
}

void CWizardDialog::OnDestroy() {
  for (CWizardPage* page : m_pages) DestroyPage(page);
}

void CWizardDialog::reject() { OnCancel(); }

void CWizardDialog::Apply(const WizardButtons& buttons) {
  // An unset value leaves its button as it was.
  if (buttons.back) EnableBack(*buttons.back);
  if (buttons.next) EnableNext(*buttons.next);
  if (buttons.finish) EnableFinish(*buttons.finish);
}

std::vector<int> CWizardDialog::PageIds() const {
  std::vector<int> ids;
  // Keeps the order of m_pages, so an index found by CWizardRoute::Target fits GetPage.
  for (const CWizardPage* page : m_pages) ids.push_back(page->m_nPageID);
  return ids;
}
