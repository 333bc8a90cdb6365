#pragma once
// CServerMasterSkills (ServerMasterSkillsObj): the parser's list of master
// skills with their synonyms, and the skill lists of the search form: the
// skills or the skill groups of one industry, the members of one group.

#include "flow/lookup/ServerList.h"

class CServerMasterSkills : public ServerList<CServerMasterSkills, IServerMasterSkills> {
 public:
  static constexpr const char* kProgId = "NLFlow.ServerMasterSkills.1";
  static constexpr const char* kSourceFile = "ServerMasterSkills";

  HRESULT Init() override;
  // Every record carries lProjectId as its industry; a skill with synonyms
  // stands once per synonym in the skills' list.
  HRESULT InitLine(LONG lProjectId, SHORT shRegim) override;
  HRESULT InitGroup(LONG lId) override;
};
