// NLEngineDb's four classes as other programs find them in the registry:
// ProgIDs, descriptions, the library as their server with its type library,
// and the threading model "Apartment".

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "com/Com.h"
#include "enginedb/NLEngineDb.h"
#include "testing/LibraryRegistration.h"
#include "testing/RegisteredClass.h"
#include "testing/RegistryScope.h"

namespace {

struct Case {
  const char* progId;
  // The ProgID without its version suffix; the registration is read back by both names.
  const char* independentProgId;
  const char* description;
};

const Case kClasses[] = {
    {"NLEngineDb.Base.1", "NLEngineDb.Base", "Base Class"},
    {"NLEngineDb.Dbase.1", "NLEngineDb.Dbase", "Dbase Class"},
    {"NLEngineDb.Dbases.1", "NLEngineDb.Dbases", "Dbases Class"},
    {"NLEngineDb.NLEngineVersionInfo.1", "NLEngineDb.NLEngineVersionInfo", "NLEngineVersionInfo Class"},
};

TEST(EngineClassMapTest, EveryClassIsRegisteredWithItsNamesAndTheTypeLibrary) {
  RegistryScope registry;
  RegisterLibrary(NLENGINEDB_PATH);
  // insert().second is false for a value already in the set, so two classes sharing an id fail at
  // the second one.
  std::set<std::string> clsids;
  for (const Case& c : kClasses) {
    RegisteredClass registered = RegisteredClass::Read(c.progId, c.independentProgId);
    // A missing class id stops the test here, because the next check dereferences it.
    ASSERT_TRUE(registered.clsid) << c.progId;
    // The expected record is built around the class id just read, so this compares everything but
    // the id itself.
    EXPECT_EQ(registered, RegisteredClass::Expected(*registered.clsid, c.description, c.progId, c.independentProgId,
                                                    NLENGINEDB_PATH, "Apartment", LIBID_NLEngineDb.ToString()))
        << c.progId;
    EXPECT_TRUE(clsids.insert(*registered.clsid).second) << c.progId << " shares its class id";
    ComPtr<IDispatch> object;
    EXPECT_EQ(CreateInstance(c.progId, &object), S_OK) << c.progId;
  }
  // Must equal the number of rows in kClasses: a class added to the library needs both a row there
  // and a higher count here.
  EXPECT_EQ(RegisteredClass::CountServedBy(NLENGINEDB_PATH), 4) << "no class besides them";
}

}  // namespace
