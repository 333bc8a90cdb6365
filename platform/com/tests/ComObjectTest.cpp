/*
 * Exercises the COM object base with a small class that implements two dispatch interfaces, then
 * the variant enumerator. The object tests cover interface lookup, identity, lifetime and creation
 * through an interface id. Lifetime is observed through two counters: one bumped by the test class
 * on its final release, and the module's count of live objects.
 */
#include <gtest/gtest.h>

#include "com/Com.h"

namespace {

struct IShape : IDispatch {
  static constexpr IID iid = GUID::From("{11111111-2222-3333-4444-555555555555}");
  using Base = IDispatch;
  virtual HRESULT Area(double* area) = 0;

 protected:
  // Protected, so nobody can delete an object through the interface pointer; its lifetime is left
  // to reference counting.
  ~IShape() = default;
};

struct INamed : IDispatch {
  static constexpr IID iid = GUID::From("{11111111-2222-3333-4444-666666666666}");
  using Base = IDispatch;
  virtual HRESULT Name(Bstr* name) = 0;

 protected:
  ~INamed() = default;
};

int g_finalReleases = 0;

// Both interfaces derive from IDispatch, so the object holds two separate IDispatch bases, and a
// query for a parent interface has to settle on one of them. Error info support is declared for
// IShape alone.
class CSquare : public ComObjectRoot, public IShape, public INamed, public SupportErrorInfoFor<IShape> {
 public:
  using Interfaces = InterfaceList<IShape, INamed, ISupportErrorInfo>;
  explicit CSquare(double side = 2.0) : side_(side) {}
  HRESULT Area(double* area) override {
    *area = side_ * side_;
    return S_OK;
  }
  HRESULT Name(Bstr* name) override {
    *name = Bstr("square");
    return S_OK;
  }
  void FinalRelease() { ++g_finalReleases; }

 private:
  double side_;
};

TEST(ComObject, AnswersListedInterfacesAndTheirParents) {
  auto square = MakeComObject<CSquare>(3.0);
  ComPtr<IShape> shape(square);
  EXPECT_TRUE(shape.As<INamed>());
  EXPECT_TRUE(shape.As<IDispatch>());
  EXPECT_TRUE(shape.As<ISupportErrorInfo>());
  ComPtr<IErrorInfo> unrelated;
  EXPECT_EQ(shape.As(&unrelated), E_NOINTERFACE);
  EXPECT_FALSE(unrelated);

  double area = 0;
  shape->Area(&area);
  EXPECT_EQ(area, 9.0);

  auto support = shape.As<ISupportErrorInfo>();
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IShape::iid), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(INamed::iid), S_FALSE);
}

TEST(ComObject, IUnknownGivesOneIdentity) {
  auto square = MakeComObject<CSquare>();
  ComPtr<IShape> shape(square);
  ComPtr<INamed> named = shape.As<INamed>();
  // The two interface pointers address different bases of the object. Comparing objects by pointer
  // works only if each route to IUnknown ends at the same address.
  EXPECT_EQ(shape.As<IUnknown>().Get(), named.As<IUnknown>().Get());
}

TEST(ComObject, LastReleaseDestroysOnce) {
  // Other tests also destroy squares, so the counter restarts here, while the module count is
  // compared with its value on entry.
  g_finalReleases = 0;
  long before = g_moduleObjectCount;
  {
    auto square = MakeComObject<CSquare>();
    ComPtr<INamed> named(square);
    ComPtr<IShape> shape = named.As<IShape>();
    // Three pointers hold references, but they all share one object, so the count rises by one.
    EXPECT_EQ(g_moduleObjectCount, before + 1);
  }
  EXPECT_EQ(g_finalReleases, 1);
  EXPECT_EQ(g_moduleObjectCount, before);
}

TEST(ComObject, CreateComInstanceAsksForTheInterface) {
  void* raw = nullptr;
  ASSERT_EQ(CreateComInstance<CSquare>(INamed::iid, &raw), S_OK);
  ComPtr<INamed> named;
  // Attach takes over the reference that creation handed out without adding another. The cast must
  // name the interface that was asked for, since a void pointer carries no base adjustment.
  named.Attach(static_cast<INamed*>(raw));
  Bstr name;
  named->Name(&name);
  EXPECT_EQ(name, Bstr("square"));
  EXPECT_EQ(CreateComInstance<CSquare>(IErrorInfo::iid, &raw), E_NOINTERFACE);
  // A failed request must also overwrite the old pointer left in raw, so that a caller cannot use
  // it by mistake.
  EXPECT_EQ(raw, nullptr);
}

TEST(EnumVariant, EnumeratesASnapshot) {
  std::vector<Variant> values = {Variant(1), Variant("two"), Variant(3.0)};
  ComPtr<IEnumVARIANT> enumerator = MakeVariantEnumerator(values);
  values.clear();

  Variant got[2];
  ULONG fetched = 0;
  EXPECT_EQ(enumerator->Next(2, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(got[1].bstrVal(), Bstr("two"));

  ComPtr<IEnumVARIANT> clone;
  ASSERT_EQ(enumerator->Clone(clone.GetAddressOf()), S_OK);
  // Two of the three values are already consumed, so asking for two more delivers one and reports
  // the shortfall as S_FALSE.
  EXPECT_EQ(enumerator->Next(2, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(got[0].dblVal(), 3.0);

  EXPECT_EQ(clone->Skip(5), S_FALSE);
  // The clone began at the third value, but Reset takes it to the first value of the snapshot, not
  // to the position where it was cloned.
  EXPECT_EQ(clone->Reset(), S_OK);
  EXPECT_EQ(clone->Next(1, got, &fetched), S_OK);
  EXPECT_EQ(got[0].lVal(), 1);
}

}  // namespace
