#pragma once
// CServerCountrys (ServerCountrysObj): the parser's list of countries with their synonyms.

#include "flow/lookup/ServerList.h"

class CServerCountrys : public ServerList<CServerCountrys, IServerCountrys> {
 public:
  static constexpr const char* kProgId = "NLFlow.ServerCountrys.1";
  static constexpr const char* kSourceFile = "ServerCountrys";

  HRESULT Init() override;
};
