#pragma once
// CServerCompanys (ServerCompanysObj): the parser's list of companies of every industry with their synonyms.

#include "flow/lookup/ServerList.h"

class CServerCompanys : public ServerList<CServerCompanys, IServerCompanys> {
 public:
  static constexpr const char* kProgId = "NLFlow.ServerCompanys.1";
  static constexpr const char* kSourceFile = "ServerCompanys";

  HRESULT Init() override;
};
