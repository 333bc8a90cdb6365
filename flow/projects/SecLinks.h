#pragma once
// CSecLinks (SecLinksObj): the users linked to a project, loaded and saved by
// the project's id; also the list of the users who may work on a project.

#include "flow/ProjectInterfaces.h"
#include "flow/projects/ProjectChildList.h"

class CSecLinks : public ProjectChildList<CSecLinks, ISecLinks, ISecLink> {
 public:
  static constexpr const char* kProgId = "NLFlow.SecLinks.1";
  static constexpr const char* kSourceFile = "SecLinks";
  static constexpr const char* kUpdateMethod = "CSecLinks::Update()";
  static constexpr const char* kParentName = "lParent";

  HRESULT Init(LONG lIdProject) override;
  HRESULT Found(LONG l, LONG* lItem, SHORT* pVal) override {
    return FindLive("CSecLinks::Found()", l, &ISecLink::get_UserId, lItem, pVal);
  }
  HRESULT Update(LONG lParent) override { return UpdateFor(lParent); }
  HRESULT InitSpec(LONG lIdProject) override;

 private:
  friend ProjectChildList<CSecLinks, ISecLinks, ISecLink>;
  [[nodiscard]] HRESULT LoadLinks(const char* method, const char* procedure, LONG project);
  void SaveRecord(DbMethod& db, ISecLink& link, LONG project, ChangeSink& changes);
};
