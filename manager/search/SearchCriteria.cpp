/*
 * Turns a SearchCriteria value into a collection of candidates. Find chooses the call by mode: the
 * criteria search passes the criteria fields with a skill list built by MakeSkillList, the work
 * list needs only userId, and the latest resumes are found first and then read again through
 * WithListColumns. Run makes the same search and reduces it to ids. A call that fails throws, so
 * the caller never receives a half-filled collection.
 */
#include "manager/search/SearchCriteria.h"

#include "com/CollectionItem.h"
#include "flow/NLFlow.h"

namespace {

// Without skills this still gives a list object, an empty one, so Init is not handed a null list.
// Each skill gets its fields before it is added.
ComPtr<ISofCandidateSkills> MakeSkillList(const std::vector<SearchSkill>& skills) {
  ComPtr<ISofCandidateSkills> list;
  ThrowIfFailed(CreateInstance(CLSID_SofCandidateSkillsObj, &list));
  for (const SearchSkill& wanted : skills) {
    ComPtr<ISofCandidateSkill> skill;
    ThrowIfFailed(CreateInstance(CLSID_SofCandidateSkillObj, &skill));
    ThrowIfFailed(skill->put_Name(Bstr(wanted.name)));
    ThrowIfFailed(skill->put_Years(wanted.years));
    ThrowIfFailed(skill->put_LastYear(wanted.yearsAgo));
    ThrowIfFailed(skill->put_SkillId(wanted.skillId));
    ThrowIfFailed(skill->put_Group(wanted.group ? 1 : 0));
    ThrowIfFailed(skill->put_MustHave(wanted.mustHave ? 1 : 0));
    ThrowIfFailed(list->Add(skill.Get()));
  }
  return list;
}

// Init takes its arguments by position, and neighbours such as salaryCondition and status have the
// same type, so a swapped pair would still compile. Check the order against Init when changing
// this call.
void InitByCriteria(ICandidates& candidates, const SearchCriteria& c) {
  ComPtr<ISofCandidateSkills> skills = MakeSkillList(c.skills);
  ThrowIfFailed(candidates.Init(c.project, Bstr(c.firstName), c.firstNameAccuracy, Bstr(c.lastName), c.lastNameAccuracy,
                                Bstr(c.eduLevel), Bstr(c.keyWords[0]), Bstr(c.keyWords[1]), Bstr(c.keyWords[2]),
                                Bstr(c.keyWords[3]), Bstr(c.company), Bstr(c.locations), Bstr(c.states), Bstr(c.title),
                                Bstr(c.eduSubjects), c.totalExperience, c.totalExperienceCondition, c.averageTenure,
                                c.averageTenureCondition, c.eduLocation, c.expLocation, c.period, c.salary,
                                c.salaryCondition, c.status, c.recruiter, Bstr(c.jobTitle), c.jobTitleAccuracy,
                                c.blackList, skills.Get()));
}

// The latest resumes' rows lack the job title, the black list mark and the
// web site the result list shows: their candidates (200 at most) are read
// again with every list column, in the same order.
ComPtr<ICandidates> WithListColumns(const std::vector<LONG>& ids) {
  ComPtr<ICandidates> listed, one;
  ThrowIfFailed(CreateInstance(CLSID_CandidatesObj, &listed));
  ThrowIfFailed(CreateInstance(CLSID_CandidatesObj, &one));
  LONG position = 0;
  for (LONG id : ids) {
    ThrowIfFailed(one->InitOne(id));
    LONG count = 0;
    ThrowIfFailed(one->get_Count(&count));
    // A candidate that is not found again is skipped without using up a position, so the numbering
    // has no gaps: for ids 7, 8 and 9 with 8 not found, 7 gets item 0 and 9 gets item 1.
    if (count == 0) continue;
    ComPtr<ICandidate> candidate = ItemOf<ICandidate>(*one.Get(), 0);
    ThrowIfFailed(candidate->put_Item(position++));
    ThrowIfFailed(listed->Add(candidate.Get()));
  }
  return listed;
}

}  // namespace

// Both -1 and 4 become 0, a criteria search, while 3 stays the work list.
int SearchCriteria::ModeFrom(int requested) { return requested >= 0 && requested <= kWorkList ? requested : 0; }

// No value means that no query was asked; an empty vector means that the query found nobody.
std::optional<std::vector<LONG>> SearchCriteria::Run() const {
  auto found = Find();
  if (!found) return std::nullopt;
  return CandidateIds(*found->Get());
}

std::optional<ComPtr<ICandidates>> SearchCriteria::Find() const {
  if (mode == kNoQuery) return std::nullopt;
  ComPtr<ICandidates> candidates;
  ThrowIfFailed(CreateInstance(CLSID_CandidatesObj, &candidates));
  switch (mode) {
    case kLastResumes:
      ThrowIfFailed(candidates->InitLastResume(project));
      return WithListColumns(CandidateIds(*candidates.Get()));
    case kWorkList:
      ThrowIfFailed(candidates->InitWork(userId));
      break;
    default:
      InitByCriteria(*candidates.Get(), *this);
      break;
  }
  return candidates;
}

std::vector<LONG> CandidateIds(ICandidates& candidates) {
  LONG count = 0;
  ThrowIfFailed(candidates.get_Count(&count));
  std::vector<LONG> ids;
  ids.reserve(static_cast<std::size_t>(count));
  for (LONG index = 0; index < count; ++index) {
    ComPtr<ICandidate> candidate = ItemOf<ICandidate>(candidates, index);
    LONG id = 0;
    ThrowIfFailed(candidate->get_Id(&id));
    ids.push_back(id);
  }
  return ids;
}
