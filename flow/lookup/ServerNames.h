#pragma once
// CServerNames (ServerNamesObj): the parser's list of first names with their synonyms.

#include "flow/lookup/ServerList.h"

class CServerNames : public ServerList<CServerNames, IServerNames> {
 public:
  static constexpr const char* kProgId = "NLFlow.ServerNames.1";
  static constexpr const char* kSourceFile = "ServerNames";

  HRESULT Init() override;
};
