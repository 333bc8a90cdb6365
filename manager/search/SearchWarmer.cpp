#include "manager/search/SearchWarmer.h"

#include "com/CollectionItem.h"
#include "manager/search/SearchCriteria.h"

namespace {

thread_local bool t_warming = false;

}  // namespace

CSearchWarmer::CSearchWarmer(std::shared_ptr<Meeting> meeting, QObject* parent)
    : CClientWorker(parent), meeting_(std::move(meeting)) {}

CSearchWarmer::~CSearchWarmer() { wait(); }

bool CSearchWarmer::OnWarmerThread() { return t_warming; }

// A warmer that fails before the meeting leaves it, so the others go on.
void CSearchWarmer::run() {
  t_warming = true;
  bool met = false;
  RunWithCom(
      "SearchWarmUp()",
      [this, &met] {
        auto found = SearchCriteria{}.Find();
        meeting_->arrive_and_wait();
        met = true;
        if (!found || StopRequested()) return;
        LONG count = 0;
        ThrowIfFailed((*found)->get_Count(&count));
        if (count > 0) ItemOf<ICandidate>(*found->Get(), 0);
        if (StopRequested()) return;
        // The skills' part of the search, which a search without skills
        // leaves out: a skill without a name, which nobody holds.
        SearchCriteria unheldSkill;
        unheldSkill.skills.emplace_back();
        (void)unheldSkill.Find();
      },
      [this, &met] {
        if (!met) meeting_->arrive_and_drop();
      });
}
