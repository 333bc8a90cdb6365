/*
 * Supplies the letter text and the message file of one inbox entry on demand. Both letter getters
 * go through LoadLetter, which fills letter_ from the database and then sets letterLoaded_;
 * put_Letter sets the same flag, so a value put first suppresses the query. The file object is
 * also made on first request and then kept.
 */
#include "flow/Inbox.h"

#include "flow/CandidateFile.h"
#include "flow/DbMethod.h"
#include "flow/FillBase.h"
#include "flow/FlowMethod.h"
#include "flow/Type.h"

HRESULT CInbox::LoadLetter(const char* getter) {
  if (letterLoaded_) return S_OK;
  return RunFlowMethod(
      kProgId, getter,
      [&] {
        // An entry never stored has no letter in the database.
        if (id_ > 0) {
          DbMethod db("Inbox", __LINE__);
          CFillBase fill;
          IType type;
          auto in = db.NewInput();
          fill.AddLongValue(in.Get(), id_, "lId", CFillBase::kInput);
          db.Rows("msp_SInboxBlob", in.Get()).ForEach([&](ado::IRecordset* row, LONG) {
            type.GetLongValField("Letter", row, &letter_);
          });
        }
        // Reached only if the read above did not throw, so a failed read is tried again by the
        // next getter. An entry with id 0 is marked too, without a query.
        letterLoaded_ = true;
      },
      DISP_E_EXCEPTION);
}

HRESULT CInbox::get_Letter(Bstr* value) {
  if (!value) return E_POINTER;
  *value = Bstr();
  HRESULT hr = LoadLetter("CInbox::get_Letter(BSTR *pVal)");
  if (SUCCEEDED(hr)) *value = Bstr(letter_.str());
  return hr;
}

HRESULT CInbox::get_LetterA(Bstr* value) {
  if (!value) return E_POINTER;
  *value = Bstr();
  HRESULT hr = LoadLetter("CInbox::get_LetterA(BSTR *pVal)");
  if (SUCCEEDED(hr)) *value = letter_;
  return hr;
}

// A letter put by a caller is the entry's letter: a later first read keeps it.
HRESULT CInbox::put_Letter(const Bstr& value) {
  letter_ = value.UpToFirstZero();
  letterLoaded_ = true;
  return S_OK;
}

HRESULT CInbox::get_CandidateFile(IDispatch** file) {
  if (!file) return E_POINTER;
  *file = nullptr;
  if (!file_) file_ = MakeComObject<CCandidateFile>();
  if (!file_) return E_FAIL;
  return file_.CopyTo(file);
}

HRESULT CInbox::putref_CandidateFile(IDispatch* file) {
  // If this leaves file_ null, the next get_CandidateFile makes a new object.
  file_ = QueryTo<ICandidateFile>(file);
  return S_OK;
}
