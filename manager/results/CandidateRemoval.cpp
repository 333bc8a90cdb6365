/*
 * Runs a stored procedure with the candidate's and the user's ids and returns whether its output
 * value reports a deletion. The result of each call on the way goes through ThrowIfFailed.
 */
#include "manager/results/CandidateRemoval.h"

#include "com/CollectionItem.h"
#include "enginedb/NLEngineDb.h"

namespace {

constexpr LONG kInput = 1;
constexpr LONG kOutput = 2;

ComPtr<IDbases> NewParameterList() {
  ComPtr<IDbases> list;
  ThrowIfFailed(CreateInstance(CLSID_DbasesObj, &list));
  return list;
}

}  // namespace

bool RemoveCandidateAsUser(LONG candidateId, LONG userId) {
  ComPtr<IBase> base;
  ThrowIfFailed(CreateInstance(CLSID_BaseObj, &base));
  ComPtr<IDbases> in = NewParameterList();
  ThrowIfFailed(in->AddLongValue(candidateId, Bstr("lId"), kInput));
  ThrowIfFailed(in->AddLongValue(userId, Bstr("lUserId"), kInput));
  ThrowIfFailed(in->AddLongValue(0, Bstr("lDeleted"), kOutput));
  ComPtr<IDbases> out = NewParameterList();
  ThrowIfFailed(base->ExecStoredProcRecordsetNull(Bstr("msp_DCandidateOwner"), in.Get(), out.Get(), nullptr));
  Variant deleted;
  ThrowIfFailed(ItemOf<IDbase>(*out.Get(), 0)->get_Value(&deleted));
  // The type is tested before the value, so a null or differently typed output counts as not
  // deleted.
  return deleted.vt() == VT_I4 && deleted.lVal() == 1;
}
