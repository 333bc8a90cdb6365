#pragma once
// CServerTitles (ServerTitlesObj): the parser's list of job titles of every industry with their synonyms.

#include "flow/lookup/ServerList.h"

class CServerTitles : public ServerList<CServerTitles, IServerTitles> {
 public:
  static constexpr const char* kProgId = "NLFlow.ServerTitles.1";
  static constexpr const char* kSourceFile = "ServerTitles";

  HRESULT Init() override;
};
