/*
 * Creates engine objects by class id, fetches list entries as IDbase and turns raised errors into
 * text that tests can compare. A failed creation or lookup is recorded by EXPECT_EQ, which lets
 * the test go on.
 */
#include "EngineFixture.h"

ComPtr<IBase> EngineFixture::NewBase() {
  ComPtr<IBase> base;
  EXPECT_EQ(CreateInstance(CLSID_BaseObj, &base), S_OK);
  return base;
}

ComPtr<IDbases> EngineFixture::NewList() {
  ComPtr<IDbases> list;
  EXPECT_EQ(CreateInstance(CLSID_DbasesObj, &list), S_OK);
  return list;
}

ComPtr<IDbase> EntryAt(IDbases& list, LONG position) {
  Variant item;
  EXPECT_EQ(list.Item(Variant(position), &item), S_OK);
  return QueryTo<IDbase>(item.pdispVal());
}

std::string RaisedText(const std::function<HRESULT()>& call) {
  try {
    HRESULT hr = call();
    // A failure returned without an exception gets a prefix, so it is told apart from raised text.
    return FAILED(hr) ? "failed without raising: " + ComError(hr).ErrorMessage() : "";
  } catch (const TextError& error) {
    return error.what();
  }
}
