#pragma once
// CClient (ClientObj): a client firm with a long text of additional
// information; DateRecord is the date of its last change.

#include "common/RecordBase.h"
#include "flow/ProjectInterfaces.h"

class CClient : public ComObjectRoot, public RecordBase<IClient>, public SupportErrorInfoFor<IClient> {
 public:
  using Interfaces = InterfaceList<IClient, ISupportErrorInfo>;

  KV_IMPLEMENT_BSTR_PROPERTY(Additional, additional_)
  KV_IMPLEMENT_BSTR_GET_STORED(AdditionalA, additional_)
  KV_IMPLEMENT_PROPERTY(LONG, RowVersion, rowVersion_)

 private:
  Bstr additional_{""};
  LONG rowVersion_ = 0;
};
