#pragma once
// CMasterSkills (MasterSkillsObj): the master skills and skill groups of one
// industry with their synonyms, and the two views of the group dialog (the
// skills in no group, the members of one group), each one object that every
// read refills.

#include "flow/lookup/CurrentSkills.h"
#include "flow/lookup/LookSkills.h"
#include "flow/lookup/LookupCollection.h"
#include "flow/lookup/MasterSkill.h"
#include "flow/lookup/SkillSynonym.h"

class CMasterSkills : public LookupCollection<CMasterSkills, IMasterSkills> {
 public:
  using Record = CMasterSkill;
  using Synonym = CSkillSynonym;
  static constexpr const char* kProgId = "NLFlow.MasterSkills.1";
  static constexpr const char* kSourceFile = "MasterSkills";
  static constexpr SaveProcedures kProcedures{"msp_DMasterSkill", "msp_IUMasterSkill"};
  static constexpr auto kSynonyms = &IMasterSkill::get_SkillSynonyms;
  static constexpr const char* kSynonymsCall = "m_pISkillSynonyms->Update()";

  // Makes the two views; the collection is not made without them.
  HRESULT FinalConstruct();

  // The skills and groups of industry lParent; each carries that industry.
  HRESULT Init(LONG lParent) override;
  HRESULT get_AvailableSkills(IDispatch** value) override;
  HRESULT get_CurrentSkills(LONG lLookId, IDispatch** value) override;
  HRESULT ResetGroup(LONG lId) override;
  HRESULT UpdateItem(LONG lItem) override;
  HRESULT UpdateOne(LONG i) override;
  HRESULT SaveGroup(LONG lItem, IDispatch* pMembers) override;

  void ReadOwnColumns(ado::IRecordset* row, IMasterSkill& skill);
  void AddOwnFields(IDbases* in, IMasterSkill& skill);

 private:
  // Refills `view` with an entry (Name, Item, Id) of every skill not marked
  // deleted, stored (Id above 0) and accepted by `take`.
  template <class Entry, class View, class Take>
  [[nodiscard]] HRESULT FillView(const char* method, View& view, IDispatch** value, Take take);

  // The position of the loaded skill with this id; -1 when none.
  LONG PositionOfId(LONG id);

  ComPtr<ComObject<CLookSkills>> available_;
  ComPtr<ComObject<CCurrentSkills>> current_;
};
