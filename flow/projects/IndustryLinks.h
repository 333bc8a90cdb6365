/*
 * Binds the shared child list to industry links: the base class loads, saves and searches, and
 * this class supplies the names, the record's save and the property to search by.
 */
#pragma once
// CIndustryLinks (IndustryLinksObj): the industries of a project, loaded and
// saved by the project's id.

#include "flow/ProjectInterfaces.h"
#include "flow/projects/ProjectChildList.h"

class CIndustryLinks : public ProjectChildList<CIndustryLinks, IIndustryLinks, IIndustryLink> {
 public:
  static constexpr const char* kProgId = "NLFlow.IndustryLinks.1";
  static constexpr const char* kSourceFile = "IndustryLinks";
  static constexpr const char* kUpdateMethod = "CIndustryLinks::Update()";
  static constexpr const char* kParentName = "lProject";

  HRESULT Init(LONG lProject) override;
  HRESULT Update(LONG lProject) override { return UpdateFor(lProject); }
  // Despite its name, lUserId is matched against the links' IndustryId, so callers must pass an
  // industry's id.
  HRESULT Found(LONG lUserId, LONG* lItem, SHORT* pVal) override {
    return FindLive("CIndustryLinks::Found()", lUserId, &IIndustryLink::get_IndustryId, lItem, pVal);
  }

 private:
  // Lets the base class call the private SaveRecord.
  friend ProjectChildList<CIndustryLinks, IIndustryLinks, IIndustryLink>;
  void SaveRecord(DbMethod& db, IIndustryLink& link, LONG project, ChangeSink& changes);
};
