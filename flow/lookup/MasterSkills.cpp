/*
 * Loads the master skills of one industry, fills the two group views from them and saves single
 * skills or a whole group. Membership is held in each record's GroupId, which the views filter on
 * and ResetGroup and SaveGroup change. View entries are copies, so SaveGroup finds the loaded
 * record behind each entry by its Id. ResetGroup works in memory and leaves the storing to a later
 * save, while SaveGroup writes to the database first and to the records afterwards.
 */
#include "flow/lookup/MasterSkills.h"

#include <utility>
#include <vector>

#include "com/CollectionItem.h"
#include "flow/lookup/CurrentSkill.h"
#include "flow/lookup/LookSkill.h"

namespace {

// The fields of one skill read in one go, so that a view's filter tests plain values.
struct SkillView {
  LONG id = -1;
  LONG groupId = -1;
  LONG del = 0;
  LONG item = 0;
  Bstr name;

  // The values are matched to the members by position. As four of them are LONG, reordering the
  // members without this list would still compile and mix up ids and flags.
  static SkillView Of(IMasterSkill& skill) {
    return {PropertyOf(skill, &IMasterSkill::get_Id), PropertyOf(skill, &IMasterSkill::get_GroupId),
            PropertyOf(skill, &IMasterSkill::get_Del), PropertyOf(skill, &IMasterSkill::get_Item),
            PropertyOf(skill, &IMasterSkill::get_Name)};
  }
};

}  // namespace

// Both views exist before a getter can run, which is why the getters dereference them without a
// null test.
HRESULT CMasterSkills::FinalConstruct() {
  available_ = MakeComObject<CLookSkills>();
  if (!available_) return ReportError(kProgId, MessageText(Msg::CantCreateObject, "LookSkillsObj"));
  current_ = MakeComObject<CCurrentSkills>();
  if (!current_) return ReportError(kProgId, MessageText(Msg::CantCreateObject, "CurrentSkillsObj"));
  return S_OK;
}

HRESULT CMasterSkills::Init(LONG lParent) { return LoadTable("CMasterSkills::Init()", "msp_SMasterSkill", lParent); }

HRESULT CMasterSkills::UpdateOne(LONG i) { return SaveTableItem("CMasterSkills::UpdateOne()", i); }

// LoadTable calls this after putting the record's Id, which the comparison needs. A row with id 12
// and GroupId 12 gets Group 1; id 15 with GroupId 12 gets 0.
void CMasterSkills::ReadOwnColumns(ado::IRecordset* row, IMasterSkill& skill) {
  LONG groupId = LongColumn("GroupId", row);
  LONG id = PropertyOf<LONG>(skill, &IMasterSkill::get_Id);
  Check(skill.put_GroupId(groupId));
  Check(skill.put_Group(id == groupId ? 1 : 0));
}

// SaveFlagged puts "id" before these and "idret" after them. SaveGroup builds the same sequence by
// hand for msp_IUMasterSkill, so a change here has to be made there too.
void CMasterSkills::AddOwnFields(IDbases* in, IMasterSkill& skill) {
  fill_.AddLongValue(in, PropertyOf<LONG>(skill, &IMasterSkill::get_IndustryId), "Industry", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredName(skill), "Name", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(skill, &IMasterSkill::get_GroupId), "Group", CFillBase::kInput);
}

// A new skill group: stored with its industry and name, it becomes its own
// group. The synonyms are not saved.
HRESULT CMasterSkills::UpdateItem(LONG lItem) {
  return RunFlowMethod(kProgId, "CMasterSkills::UpdateItem()", [&] {
    auto group = RecordAt<IMasterSkill>(lItem);
    if (!group) RaiseUnexpected();
    // A record without New is left alone and the call still succeeds.
    if (!PropertyOf<LONG>(*group.Get(), &IMasterSkill::get_New)) return;
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), PropertyOf<LONG>(*group.Get(), &IMasterSkill::get_IndustryId), "Industry",
                       CFillBase::kInput);
    fill_.AddBSTRValue(in.Get(), StoredName(*group.Get()), "Name", CFillBase::kInput);
    fill_.AddShortValue(in.Get(), 0, "idret", CFillBase::kOutput);
    auto out = db.NewOutput();
    db.Run("msp_IMasterSkillGroup", in.Get(), out.Get());
    LONG saved = TakeSavedId(fill_, out.Get(), *group.Get(), "msp_IMasterSkillGroup");
    Check(group->put_Id(saved));
    Check(group->put_GroupId(saved));
    Check(group->put_New(0));
  });
}

// Takes every skill out of group lId in memory; Edit makes a later Update or UpdateOne send the
// new GroupId. The group's own record matches too, as its GroupId is its Id, and so stops being a
// group.
HRESULT CMasterSkills::ResetGroup(LONG lId) {
  return RunFlowMethod(kProgId, "CMasterSkills::ResetGroup()", [&] {
    for (LONG i = 0; i < Size(); ++i) {
      auto skill = RecordAt<IMasterSkill>(i);
      if (!skill) RaiseUnexpected();
      if (PropertyOf<LONG>(*skill.Get(), &IMasterSkill::get_GroupId) != lId) continue;
      Check(skill->put_GroupId(0));
      Check(skill->put_Edit(1));
    }
  });
}

// The view object is shared between reads, so a result the caller still holds changes with the
// next call. The pointer is handed out last: a failure midway returns no object but leaves the
// view partly filled.
template <class Entry, class View, class Take>
HRESULT CMasterSkills::FillView(const char* method, View& view, IDispatch** value, Take take) {
  if (!value) return E_POINTER;
  *value = nullptr;
  return RunFlowMethod(kProgId, method, [&] {
    view.Clear();
    for (LONG i = 0; i < Size(); ++i) {
      auto skill = RecordAt<IMasterSkill>(i);
      if (!skill) RaiseUnexpected();
      SkillView seen = SkillView::Of(*skill.Get());
      if (seen.del || seen.id <= 0 || !take(seen)) continue;
      auto entry = NewObject<Entry>();
      entry->put_Name(seen.name);
      entry->put_Item(seen.item);
      entry->put_Id(seen.id);
      Check(view.Add(entry.Get()));
    }
    Check(view.QueryInterface(IDispatch::iid, reinterpret_cast<void**>(value)));
  });
}

// A GroupId of 0 or below counts as no group. A group with Id 12 and GroupId 12 is left out, and
// so are its members.
HRESULT CMasterSkills::get_AvailableSkills(IDispatch** value) {
  return FillView<CLookSkill>("CMasterSkills::get_AvailableSkills()", *available_.Get(), value,
                              [](const SkillView& skill) { return skill.groupId < 1 && skill.id != skill.groupId; });
}

// For lLookId 12 the skill with Id 15 and GroupId 12 is listed, while the group's own row, Id 12
// and GroupId 12, is not.
HRESULT CMasterSkills::get_CurrentSkills(LONG lLookId, IDispatch** value) {
  return FillView<CCurrentSkill>(
      "CMasterSkills::get_CurrentSkills()", *current_.Get(), value,
      [lLookId](const SkillView& skill) { return skill.id != lLookId && skill.groupId == lLookId; });
}

// SaveGroup keeps the position found here until after its commit, so the collection must not be
// reordered in between.
LONG CMasterSkills::PositionOfId(LONG id) {
  for (LONG i = 0; i < Size(); ++i) {
    auto skill = RecordAt<IMasterSkill>(i);
    if (skill && PropertyOf<LONG>(*skill.Get(), &IMasterSkill::get_Id) == id) return i;
  }
  return -1;
}

// The group row first (inserted when new, renamed otherwise), then each
// member in the order of the entries, so that the last entry of a skill
// decides. The loaded records learn what was stored only after the commit.
HRESULT CMasterSkills::SaveGroup(LONG lItem, IDispatch* pMembers) {
  return RunFlowMethod(kProgId, "CMasterSkills::SaveGroup()", [&] {
    auto group = RecordAt<IMasterSkill>(lItem);
    auto members = QueryTo<ICurrentSkills>(pMembers);
    // Tested before the transaction begins, so a wrong position or member object leaves the
    // database untouched.
    if (!group || !members) RaiseUnexpected();
    const bool isNew = PropertyOf<LONG>(*group.Get(), &IMasterSkill::get_New) != 0;
    LONG groupId = PropertyOf<LONG>(*group.Get(), &IMasterSkill::get_Id);
    const LONG industry = PropertyOf<LONG>(*group.Get(), &IMasterSkill::get_IndustryId);

    DbMethod db(kSourceFile, __LINE__);
    db.BeginTransaction();
    auto in = db.NewInput();
    // A new group is sent without "id" and "Group", since its id is known only from the answer.
    if (!isNew) fill_.AddLongValue(in.Get(), groupId, "id", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), industry, "Industry", CFillBase::kInput);
    fill_.AddBSTRValue(in.Get(), StoredName(*group.Get()), "Name", CFillBase::kInput);
    if (!isNew) fill_.AddLongValue(in.Get(), groupId, "Group", CFillBase::kInput);
    fill_.AddShortValue(in.Get(), 0, "idret", CFillBase::kOutput);
    auto out = db.NewOutput();
    const char* procedure = isNew ? "msp_IMasterSkillGroup" : "msp_IUMasterSkill";
    db.Run(procedure, in.Get(), out.Get());
    groupId = fill_.GetOutLong(out.Get());
    // TakeSavedId is not used here because it would set a new record's id to -1; this way a
    // failure leaves the loaded group as it was.
    if (groupId <= 0) throw TextError(MessageText(Msg::FailedFunction, procedure));

    std::vector<std::pair<LONG, LONG>> stored;  // position, group
    const LONG count = PropertyOf<LONG>(*members.Get(), &ICurrentSkills::get_Count);
    for (LONG i = 0; i < count; ++i) {
      auto entry = ItemOf<ICurrentSkill>(*members.Get(), i);
      const LONG id = PropertyOf<LONG>(*entry.Get(), &ICurrentSkill::get_Id);
      const LONG position = PositionOfId(id);
      // An entry whose skill is not loaded stops the save before Commit, even when earlier members
      // have already been sent.
      if (position < 0) RaiseUnexpected();
      // Del on an entry means leaving the group, not deleting the skill. Under group 12, entry 15
      // without Del is sent with group 12 and entry 18 with Del is sent with 0.
      const LONG memberGroup = PropertyOf<LONG>(*entry.Get(), &ICurrentSkill::get_Del) ? 0 : groupId;
      auto member = db.NewInput();
      fill_.AddLongValue(member.Get(), id, "id", CFillBase::kInput);
      fill_.AddLongValue(member.Get(), memberGroup, "Group", CFillBase::kInput);
      db.Run("msp_USkillGroupMember", member.Get());
      stored.emplace_back(position, memberGroup);
    }
    db.Commit();

    Check(group->put_Id(groupId));
    Check(group->put_GroupId(groupId));
    Check(group->put_New(0));
    Check(group->put_Edit(0));
    // Replayed in the order sent, so a skill entered twice ends with the same group in memory as
    // in the database. PositionOfId found a record at each position, hence no null test.
    for (const auto& [position, memberGroup] : stored) {
      auto member = RecordAt<IMasterSkill>(position);
      Check(member->put_GroupId(memberGroup));
      Check(member->put_Edit(0));
    }
  });
}
