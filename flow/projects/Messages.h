#pragma once
// CMessages (MessagesObj): the messages to one user with the user's unread
// and archive counts, the messages about one candidate, the read mark, and
// the saving of new, changed and removed messages.

#include "flow/ProjectInterfaces.h"
#include "flow/projects/ProjectCollection.h"

class CMessages : public ProjectCollection<CMessages, IMessages, IMessage> {
 public:
  static constexpr const char* kProgId = "NLFlow.Messages.1";
  static constexpr const char* kSourceFile = "Messages";

  HRESULT InitTo(LONG lTo, LONG bRead, LONG* lOld, LONG* lNew) override;
  HRESULT InitCandidate(LONG lCandidateId) override;
  HRESULT UpdateRead(LONG lId) override;
  HRESULT Update() override { return SaveAll("CMessages::Update()"); }

 private:
  friend ProjectCollection<CMessages, IMessages, IMessage>;
  // Deletes a message marked Del, else inserts or updates it and gives it its
  // stored id; either way New, Edit and Del end at 0.
  void SaveRecord(DbMethod& db, IMessage& message);
};
