#pragma once
// CMailPattern (MailPatternObj): a named letter with a subject; DateRecord is
// the template's date, set by the caller.

#include "common/RecordBase.h"
#include "flow/ProjectInterfaces.h"

class CMailPattern : public ComObjectRoot, public RecordBase<IMailPattern>, public SupportErrorInfoFor<IMailPattern> {
 public:
  using Interfaces = InterfaceList<IMailPattern, ISupportErrorInfo>;

  KV_IMPLEMENT_BSTR_PROPERTY(MailPattern, mailPattern_)
  KV_IMPLEMENT_BSTR_GET_STORED(MailPatternA, mailPattern_)
  KV_IMPLEMENT_BSTR_PROPERTY(Subject, subject_)
  KV_IMPLEMENT_BSTR_GET_STORED(SubjectA, subject_)

 private:
  Bstr mailPattern_{""}, subject_{""};
};
