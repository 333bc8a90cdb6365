/*
 * Turns client rows into records and hands the shared versioned save the fields to send.
 */
#include "flow/projects/Clients.h"

#include "flow/projects/Client.h"

HRESULT CClients::Init() {
  return LoadAll("CClients::Init()", "msp_SClient", [](const RowValues& row) {
    auto client = NewObject<CClient>();
    client->put_Id(row.Int("id"));
    client->put_Name(row.Text("Name"));
    client->put_Additional(row.LongText("Additional"));
    client->put_DateRecord(row.Date("Date"));
    client->put_RowVersion(row.Int("RowVersion"));
    return client;
  });
}

void CClients::SaveRecord(DbMethod& db, IClient& client) {
  SaveVersionedById(db, client, "msp_IUClient", "msp_DClient", [&](ParameterList& in) { AddFields(in, client); });
}

void CClients::AddFields(ParameterList& in, IClient& client) {
  // Only these two fields are added here; DateRecord and RowVersion are loaded but not sent by
  // this method. Additional is long text both when read and when sent.
  in.Text("name", PropertyOf(client, &IRecordShape::get_NameA))
      .LongText("additional", PropertyOf(client, &IClient::get_AdditionalA));
}
