/*
 * Keeps one message's ids, names, texts and marks in memory as plain properties, with no loading
 * or saving of its own.
 */
#pragma once
// CMessage (MessageObj): an internal message or a candidate note; the names
// of sender and receiver as the database gives them.

#include "common/RecordBase.h"
#include "flow/ProjectInterfaces.h"

class CMessage : public ComObjectRoot, public RecordBase<IMessage>, public SupportErrorInfoFor<IMessage> {
 public:
  using Interfaces = InterfaceList<IMessage, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(LONG, CandidateId, candidateId_)
  KV_IMPLEMENT_PROPERTY(LONG, FromId, fromId_)
  KV_IMPLEMENT_PROPERTY(LONG, ToId, toId_)
  KV_IMPLEMENT_BSTR_PROPERTY(FromName, fromName_)
  KV_IMPLEMENT_BSTR_GET_STORED(FromNameA, fromName_)
  KV_IMPLEMENT_BSTR_PROPERTY(ToName, toName_)
  KV_IMPLEMENT_BSTR_GET_STORED(ToNameA, toName_)
  KV_IMPLEMENT_BSTR_PROPERTY(Subject, subject_)
  KV_IMPLEMENT_BSTR_GET_STORED(SubjectA, subject_)
  KV_IMPLEMENT_BSTR_PROPERTY(Text, text_)
  KV_IMPLEMENT_BSTR_GET_STORED(TextA, text_)
  KV_IMPLEMENT_PROPERTY(LONG, Read, read_)
  KV_IMPLEMENT_PROPERTY(LONG, Archive, archive_)

 private:
  // The ids are separate from the names below: setting FromId or ToId does not change FromName or
  // ToName.
  LONG candidateId_ = 0;
  LONG fromId_ = 0;
  LONG toId_ = 0;
  // Empty until set; each text has a second getter, ending in A, over the same field.
  Bstr fromName_{""}, toName_{""}, subject_{""}, text_{""};
  LONG read_ = 0;
  LONG archive_ = 0;
};
