#pragma once
// CServerEducations (ServerEducationsObj): the parser's list of education
// levels with their synonyms and ranks.

#include "flow/lookup/ServerList.h"

class CServerEducations : public ServerList<CServerEducations, IServerEducations> {
 public:
  static constexpr const char* kProgId = "NLFlow.ServerEducations.1";
  static constexpr const char* kSourceFile = "ServerEducations";

  HRESULT Init() override;
};
