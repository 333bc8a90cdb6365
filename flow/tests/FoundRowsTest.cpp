// A criteria search finding more candidates than one page: the collection
// counts them all at once, reads a record's row (with its page) only when
// the record is first asked for, and keeps every position's candidate
// through removals and swaps.

#include <string>
#include <vector>

#include "FlowTest.h"
#include "flow/CandidatesOrder.h"
#include "flow/CandidatesReread.h"

namespace {

constexpr LONG kFound = 250;  // two and a half pages

class FoundRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Candidate i is received i hours ago: the search lists them by id.
    world_.Sql(
        "INSERT INTO candidate (id, first_name, last_name, receive_date) "
        "SELECT i, 'Pat', 'Found' || i, localtimestamp - i * interval '1 hour' FROM generate_series(1, " +
        std::to_string(kFound) +
        ") i; "
        "INSERT INTO candidate (id, first_name, last_name) VALUES (9999, 'Lee', 'Other')");
    candidates_ = Create<ICandidates>(CLSID_CandidatesObj);
    ASSERT_EQ(candidates_->Init(0, Bstr("Pat"), 1, Bstr(""), 0, Bstr(""), Bstr(""), Bstr(""), Bstr(""), Bstr(""),
                                Bstr(""), Bstr(""), Bstr(""), Bstr(""), Bstr(""), 0, -1, 0, -1, -1, -1, 0, 0, -1, -1,
                                -1, Bstr(""), 0, 0, nullptr),
              S_OK)
        << LastError();
  }

  LONG IdAt(LONG position) {
    return Get<LONG>(*At<ICandidate>(*candidates_.Get(), position).Get(), &ICandidate::get_Id);
  }
  std::string LastNameAt(LONG position) {
    return Text(*At<ICandidate>(*candidates_.Get(), position).Get(), &ICandidate::get_LastName);
  }

  FlowTestEnvironment world_;
  ComPtr<ICandidates> candidates_;
};

TEST_F(FoundRowsTest, CountsTheWholeResultAndGivesEachPositionItsCandidateInAnyReadingOrder) {
  ASSERT_EQ(CountOf(*candidates_.Get()), kFound);
  // The last page first, then the first, then one in the middle.
  for (LONG position : {249, 200, 0, 99, 100, 137}) {
    auto candidate = At<ICandidate>(*candidates_.Get(), position);
    EXPECT_EQ(Get<LONG>(*candidate.Get(), &ICandidate::get_Id), position + 1) << position;
    EXPECT_EQ(Get<LONG>(*candidate.Get(), &ICandidate::get_Item), position) << position;
    EXPECT_EQ(Text(*candidate.Get(), &ICandidate::get_LastName), "Found" + std::to_string(position + 1)) << position;
  }
  Variant beyond;
  EXPECT_EQ(candidates_->Item(Variant(kFound), &beyond), E_INVALIDARG);
}

// Rows removed from the database after the search show what was read: a
// record read with its page keeps its values, one read later has only its id.
TEST_F(FoundRowsTest, ReadsARowWithItsPageOnlyWhenItsRecordIsFirstAskedFor) {
  EXPECT_EQ(LastNameAt(0), "Found1");
  world_.Sql("DELETE FROM candidate WHERE id IN (6, 241)");
  EXPECT_EQ(LastNameAt(5), "Found6");  // same page as position 0: read with it
  EXPECT_EQ(IdAt(240), 241);
  EXPECT_EQ(LastNameAt(240), "");  // its page is read now, without it
  EXPECT_EQ(LastNameAt(241), "Found242");
}

TEST_F(FoundRowsTest, RemovalsAndSwapsOfRecordsNotReadKeepEachPositionsCandidate) {
  ASSERT_EQ(candidates_->Remove(0), S_OK);
  ASSERT_EQ(candidates_->Swap(10, 200), S_OK);
  EXPECT_EQ(CountOf(*candidates_.Get()), kFound - 1);
  EXPECT_EQ(IdAt(0), 2);
  EXPECT_EQ(IdAt(10), 202);
  EXPECT_EQ(IdAt(200), 12);
  EXPECT_EQ(IdAt(kFound - 2), kFound);
  auto added = Create<ICandidate>(CLSID_CandidateObj);
  ASSERT_EQ(candidates_->Add(added.Get()), S_OK);
  EXPECT_EQ(IdAt(kFound - 2), kFound);
  EXPECT_EQ(At<ICandidate>(*candidates_.Get(), kFound - 1).Get(), added.Get());
}

// After a sort the rows are read in pages of the sorted order: the first
// sorted place brings the rows of the places after it, wherever their
// positions are. By name, descending, "Pat Found99" comes first (position
// 98) and "Pat Found250" (position 249) 82nd: after the groups 9x, 8x, ...,
// 3x of eleven names each come 29, 28, 27, 26 and then 250.
TEST_F(FoundRowsTest, AfterASortRowsAreReadInPagesOfTheSortedOrder) {
  std::vector<LONG> positions;
  for (LONG i = 0; i < kFound; ++i) positions.push_back(i);
  ComPtr<ICandidatesOrder> order = QueryTo<ICandidatesOrder>(candidates_.Get());
  ASSERT_TRUE(order);
  std::vector<LONG> sorted;
  ASSERT_EQ(order->OrderBy(ICandidatesOrder::kName, VARIANT_FALSE, positions, &sorted), S_OK) << LastError();
  ASSERT_EQ(sorted.size(), static_cast<std::size_t>(kFound));
  EXPECT_EQ(sorted[0], 98);
  EXPECT_EQ(sorted[81], 249);
  EXPECT_EQ(LastNameAt(98), "Found99");
  world_.Sql("DELETE FROM candidate WHERE id IN (250, 150)");
  EXPECT_EQ(LastNameAt(249), "Found250");  // read with the first sorted page
  EXPECT_EQ(LastNameAt(149), "");          // "Found150" sorts far after it
}

// Saving the collection stores the changed records it read and reads no other.
TEST_F(FoundRowsTest, UpdateStoresAChangedRecordWithoutReadingTheRest) {
  auto candidate = At<ICandidate>(*candidates_.Get(), 120);
  ASSERT_EQ(candidate->put_JobTitle(Bstr("Welder")), S_OK);
  ASSERT_EQ(candidate->put_Edit(1), S_OK);
  world_.Sql("DELETE FROM candidate WHERE id = 2");
  ASSERT_EQ(candidates_->Update(), S_OK) << LastError();
  EXPECT_EQ(world_.Scalar("SELECT job_title FROM candidate WHERE id = 121"), "Welder");
  EXPECT_EQ(LastNameAt(1), "");  // its page was not read by the save
}

// Another user's changes after the search show once the collection is read
// again: records read before and records not read yet alike, each at its
// position; a record added and not saved stays as it is.
TEST_F(FoundRowsTest, RereadShowsWhatTheDatabaseHoldsNowAtEveryPosition) {
  EXPECT_EQ(LastNameAt(0), "Found1");
  EXPECT_EQ(LastNameAt(200), "Found201");
  auto unsaved = Create<ICandidate>(CLSID_CandidateObj);
  unsaved->put_LastName(Bstr("Unsaved"));
  ASSERT_EQ(candidates_->Add(unsaved.Get()), S_OK);
  world_.Sql("UPDATE candidate SET last_name = 'Changed' || id WHERE id IN (1, 150, 201)");
  EXPECT_EQ(LastNameAt(0), "Found1") << "read before the change";

  ComPtr<ICandidatesReread> reread = QueryTo<ICandidatesReread>(candidates_.Get());
  ASSERT_TRUE(reread);
  ASSERT_EQ(reread->Reread(), S_OK) << LastError();
  ASSERT_EQ(CountOf(*candidates_.Get()), kFound + 1);
  EXPECT_EQ(LastNameAt(0), "Changed1");
  EXPECT_EQ(LastNameAt(1), "Found2");
  EXPECT_EQ(LastNameAt(149), "Changed150");
  EXPECT_EQ(LastNameAt(200), "Changed201");
  EXPECT_EQ(Get<LONG>(*At<ICandidate>(*candidates_.Get(), 200).Get(), &ICandidate::get_Item), 200);
  EXPECT_EQ(LastNameAt(kFound), "Unsaved");
}

// A collection read whole is read again by its records' ids.
TEST_F(FoundRowsTest, RereadOfACollectionReadWholeReadsItsRecordsByTheirIds) {
  auto one = Create<ICandidates>(CLSID_CandidatesObj);
  ASSERT_EQ(one->InitOne(9999), S_OK) << LastError();
  EXPECT_EQ(Text(*At<ICandidate>(*one.Get(), 0).Get(), &ICandidate::get_LastName), "Other");
  world_.Sql("UPDATE candidate SET last_name = 'Renamed' WHERE id = 9999");
  ASSERT_EQ(QueryTo<ICandidatesReread>(one.Get())->Reread(), S_OK) << LastError();
  ASSERT_EQ(CountOf(*one.Get()), 1);
  EXPECT_EQ(Text(*At<ICandidate>(*one.Get(), 0).Get(), &ICandidate::get_LastName), "Renamed");
}

}  // namespace
