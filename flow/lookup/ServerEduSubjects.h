#pragma once
// CServerEduSubjects (ServerEduSubjectsObj): the parser's list of education
// subjects with their synonyms, or (InitLineUdf) the subjects for the
// search form.

#include "flow/lookup/ServerList.h"

class CServerEduSubjects : public ServerList<CServerEduSubjects, IServerEduSubjects> {
 public:
  static constexpr const char* kProgId = "NLFlow.ServerEduSubjects.1";
  static constexpr const char* kSourceFile = "ServerEduSubjects";

  HRESULT Init() override;
  HRESULT InitLineUdf() override;
};
