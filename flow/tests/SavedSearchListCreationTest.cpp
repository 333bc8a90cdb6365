// A saved search whose lists cannot be made (no memory for them): each list
// getter reports its own text and hands out nothing, without touching the
// database.

#include "FlowTest.h"
#include "flow/search/Sof.h"
#include "flow/search/SofCandidateSkills.h"
#include "flow/search/SofEducationSubjects.h"
#include "flow/search/SofLocations.h"

namespace {

class CSofWithoutMemory : public CSof {
 protected:
  ComPtr<ComObject<CSofCandidateSkills>> NewCandidateSkills() override { return nullptr; }
  ComPtr<ComObject<CSofEducationSubjects>> NewEducationSubjects() override { return nullptr; }
  ComPtr<ComObject<CSofLocations>> NewLocations() override { return nullptr; }
};

TEST(SavedSearchListCreationTest, AListThatCannotBeMadeIsReportedAndNothingIsHandedOut) {
  struct Case {
    HRESULT (ISof::*getter)(IDispatch**);
    const char* text;
  };
  const Case cases[] = {
      {&ISof::get_SofCandidateSkills, "Error creating object CSof in CSof::get_SofCandidateSkills()"},
      {&ISof::get_SofEducationSubjects, "Error creating object CSof in CSof::get_SofEducationSubjects()"},
      {&ISof::get_SofLocations, "Error creating object CSof in CSof::get_SofLocations()"},
  };
  auto search = MakeComObject<CSofWithoutMemory>();
  ASSERT_TRUE(search);
  search->put_Id(12);  // a stored search, whose lists would be loaded
  auto other = MakeComObject<CSof>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (int access = 0; access < 2; ++access) {  // a second access fails the same way
      IDispatch* list = other.Get();              // the getter must clear what the caller left
      EXPECT_EQ((static_cast<ISof&>(*search.Get()).*c.getter)(&list), DISP_E_EXCEPTION);
      EXPECT_EQ(list, nullptr);
      EXPECT_EQ(LastError(), c.text);
    }
  }
}

}  // namespace
