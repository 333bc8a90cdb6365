/*
 * Keeps the fields of one record in plain members and exposes them through IEmployment. The column
 * table in flow/Employments.cpp names these accessors, so a renamed property must be renamed there
 * too.
 */
#pragma once
// CEmployment (EmploymentObj): one period of a candidate's working history.

#include "common/RecordBase.h"
#include "flow/CandidateInterfaces.h"

class CEmployment : public ComObjectRoot, public RecordBase<IEmployment>, public SupportErrorInfoFor<IEmployment> {
 public:
  using Interfaces = InterfaceList<IEmployment, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(LONG, CandidateId, candidateId_)
  KV_IMPLEMENT_PROPERTY(DATE, Begin, begin_)
  KV_IMPLEMENT_PROPERTY(DATE, End, end_)
  KV_IMPLEMENT_BSTR_PROPERTY(Skills, skills_)
  KV_IMPLEMENT_BSTR_PROPERTY(Title, title_)
  KV_IMPLEMENT_BSTR_PROPERTY(Companies, companies_)
  KV_IMPLEMENT_PROPERTY(LONG, BeginOffset, beginOffset_)
  KV_IMPLEMENT_PROPERTY(LONG, EndOffset, endOffset_)
  KV_IMPLEMENT_BSTR_GET_STORED(CompaniesA, companies_)
  KV_IMPLEMENT_BSTR_GET_STORED(SkillsA, skills_)
  KV_IMPLEMENT_BSTR_GET_STORED(TitleA, title_)
  KV_IMPLEMENT_PROPERTY(LONG, Manual, manual_)

 private:
  LONG candidateId_ = 0;  // 0 until a save gives it the candidate's id
  // Counts days from 30 December 1899, the OLE zero date, so an unset begin is that day and not a
  // null.
  DATE begin_ = 0.0;
  DATE end_ = 0.0;
  // Serves both Skills and SkillsA: the column table fills it through put_Skills and reads it back
  // through get_SkillsA.
  Bstr skills_;
  Bstr title_;
  Bstr companies_;
  LONG beginOffset_ = 0;
  LONG endOffset_ = 0;
  LONG manual_ = 0;
};
