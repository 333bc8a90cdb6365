#pragma once
// CClients (ClientsObj): every client, saved all at once or one at a time.

#include "flow/ProjectInterfaces.h"
#include "flow/projects/ProjectCollection.h"

class CClients : public ProjectCollection<CClients, IClients, IClient> {
 public:
  static constexpr const char* kProgId = "NLFlow.Clients.1";
  static constexpr const char* kSourceFile = "Clients";

  HRESULT Init() override;
  HRESULT Update() override { return SaveAll("CClients::Update()"); }
  HRESULT UpdateItem(LONG i) override { return SaveAt(i, "CClients::UpdateItem()"); }

  // The parameters of msp_IUClient after its id: name, additional information.
  static void AddFields(ParameterList& in, IClient& client);

 private:
  friend ProjectCollection<CClients, IClients, IClient>;
  // A deleted client is deleted and keeps its flags; a new or changed one
  // takes its stored id, New and Edit 0.
  void SaveRecord(DbMethod& db, IClient& client);
};
