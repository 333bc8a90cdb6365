#pragma once
// CMailPatterns (MailPatternsObj): every mail template, saved all at once or
// one at a time; a saved template takes its stored id, so that saving it
// again updates it.

#include "flow/ProjectInterfaces.h"
#include "flow/projects/ProjectCollection.h"

class CMailPatterns : public ProjectCollection<CMailPatterns, IMailPatterns, IMailPattern> {
 public:
  static constexpr const char* kProgId = "NLFlow.MailPatterns.1";
  static constexpr const char* kSourceFile = "MailPatterns";

  HRESULT Init() override;
  HRESULT Update() override { return SaveAll("CMailPatterns::Update()"); }
  HRESULT UpdateItem(LONG i) override { return SaveAt(i, "CMailPatterns::UpdateItem()"); }

 private:
  friend ProjectCollection<CMailPatterns, IMailPatterns, IMailPattern>;
  // A deleted template is deleted and keeps its flags; a new or changed one
  // takes its stored id, New and Edit 0.
  void SaveRecord(DbMethod& db, IMailPattern& pattern);
};
