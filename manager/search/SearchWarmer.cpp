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

// The warmers meet twice: after the call, so that each reads its rows on a
// session of its own, and before the skill search, when each has given its
// session back, so that the two searches take the two sessions the pool
// hands out first (oldest first) and not one of them twice. A warmer that
// fails or stops before a meeting leaves the meetings, so the others go on.
void CSearchWarmer::run() {
  t_warming = true;
  int meetingsLeft = 2;
  auto meet = [this, &meetingsLeft] {
    meeting_->arrive_and_wait();
    --meetingsLeft;
  };
  RunWithCom(
      "SearchWarmUp()",
      [this, &meet] {
        {
          auto found = SearchCriteria{}.Find();
          meet();
          if (!found || StopRequested()) return;
          LONG count = 0;
          ThrowIfFailed((*found)->get_Count(&count));
          if (count > 0) ItemOf<ICandidate>(*found->Get(), 0);
        }
        meet();
        if (StopRequested()) return;
        // The skills' part of the search, which a search without skills
        // leaves out: a skill without a name, which nobody holds.
        SearchCriteria unheldSkill;
        unheldSkill.skills.emplace_back();
        (void)unheldSkill.Find();
      },
      [this, &meetingsLeft] {
        if (meetingsLeft > 0) meeting_->arrive_and_drop();
      });
}
