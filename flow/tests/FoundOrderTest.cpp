// A criteria search's result sorted by a column of the result list in the
// database: the order the list gives its own texts (numbers and dates by
// value, other texts without regard to case, empty cells last, equal cells
// in their present order), over the positions it is given; and the search's
// two forms, ids and whole rows, finding the same candidates in one order.

#include <string>
#include <vector>

#include "FlowTest.h"
#include "flow/CandidatesOrder.h"

namespace {

using Ids = std::vector<LONG>;

class FoundOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Candidate 3 has no name: the list shows its sender. Candidate 2 has no
    // recruiter (user 0 is nobody). Experience shows as years.months from
    // the nearest month: 1.5 -> 1.06, 10 -> 10.00, 1.99 -> 2.00, 2 -> 2.00.
    world_.Sql(
        "INSERT INTO app_user (id, login, first_name, last_name, access_level) VALUES "
        "(901, 'rita', 'Rita', 'Reed', 2), (902, 'adam', 'adam', 'Ash', 2); "
        "INSERT INTO candidate (id, first_name, last_name, from1, location, r_state, job_title, total_experience, "
        "recruter, receive_date) VALUES "
        "(1, 'bob', 'Young', '', 'Austin', 'TX', '10', 1.5, 901, '2020-03-02 09:00'), "
        "(2, 'Ann', 'Zed', '', '', 'CA', '9', 10, 0, '2020-03-02 18:00'), "
        "(3, '', '', 'carl@example.com', '', '', '', 1.99, 901, '2020-03-01 12:00'), "
        "(4, 'Bob', 'Young', '', 'austin', '', '9', 2, 902, '2020-01-15 00:00')");
    candidates_ = Create<ICandidates>(CLSID_CandidatesObj);
    ASSERT_EQ(Search(*candidates_.Get()), S_OK) << LastError();
    // The newest first: 2, 1, 3, 4.
    ASSERT_EQ(IdsAt({0, 1, 2, 3}), (Ids{2, 1, 3, 4}));
    order_ = QueryTo<ICandidatesOrder>(candidates_.Get());
    ASSERT_TRUE(order_);
  }

  static HRESULT Search(ICandidates& candidates) {
    const Bstr none("");
    return candidates.Init(0, none, 0, none, 0, none, none, none, none, none, none, none, none, none, none, 0, -1, 0,
                           -1, -1, -1, 0, 0, -1, -1, -1, none, 0, 0, nullptr);
  }

  Ids IdsAt(const std::vector<LONG>& positions) {
    Ids ids;
    for (LONG position : positions)
      ids.push_back(Get<LONG>(*At<ICandidate>(*candidates_.Get(), position).Get(), &ICandidate::get_Id));
    return ids;
  }

  // The ids in the order OrderBy gives the positions.
  Ids Sorted(LONG column, bool ascending, const std::vector<LONG>& positions) {
    std::vector<LONG> order;
    EXPECT_EQ(order_->OrderBy(column, ascending ? VARIANT_TRUE : VARIANT_FALSE, positions, &order), S_OK)
        << LastError();
    std::vector<LONG> sorted;
    for (LONG index : order) sorted.push_back(positions.at(static_cast<std::size_t>(index)));
    return IdsAt(sorted);
  }

  FlowTestEnvironment world_;
  ComPtr<ICandidates> candidates_;
  ComPtr<ICandidatesOrder> order_;
};

// The list shows the candidates 4, 2, 3, 1 (positions 3, 0, 2, 1) before
// each sort, so that equal cells show they keep that order.
TEST_F(FoundOrderTest, EachColumnSortsAsTheListSortsItsTexts) {
  const std::vector<LONG> shown{3, 0, 2, 1};
  struct Case {
    LONG column;
    bool ascending;
    Ids expected;
    const char* label;
  } cases[] = {
      {ICandidatesOrder::kName, true, {2, 4, 1, 3}, "names without case, the sender for no name"},
      {ICandidatesOrder::kName, false, {3, 4, 1, 2}, "names descending, equal names in the list's order"},
      {ICandidatesOrder::kDate, true, {4, 3, 2, 1}, "by day: the time of day does not count"},
      {ICandidatesOrder::kDate, false, {2, 1, 3, 4}, "days descending"},
      {ICandidatesOrder::kLocation, true, {4, 1, 2, 3}, "location and state joined, empty last"},
      {ICandidatesOrder::kLocation, false, {2, 1, 4, 3}, "empty last descending too"},
      {ICandidatesOrder::kJobTitle, true, {4, 2, 1, 3}, "titles that all read as numbers: 9 before 10"},
      {ICandidatesOrder::kJobTitle, false, {1, 4, 2, 3}, "numbers descending, empty last"},
      {ICandidatesOrder::kExperience, true, {1, 4, 3, 2}, "years.months: 1.99 and 2 both show 2.00"},
      {ICandidatesOrder::kExperience, false, {2, 4, 3, 1}, "experience descending"},
      {ICandidatesOrder::kRecruiter, true, {4, 3, 1, 2}, "the recruiter's name, none last"},
      {ICandidatesOrder::kRecruiter, false, {3, 1, 4, 2}, "recruiters descending"},
      {ICandidatesOrder::kEducation, true, {4, 2, 3, 1}, "no cell filled: the list's order"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sorted(c.column, c.ascending, shown), c.expected) << c.label;
}

// Names compare as text without regard to case; a name of blanks only is
// empty and goes last; equal names keep the order the list shows them in.
TEST_F(FoundOrderTest, NamesOfAnyCaseTieAndBlankNamesGoLast) {
  world_.Sql(
      "INSERT INTO candidate (id, first_name, last_name, from1, receive_date) VALUES "
      "(5, ' ', E'\\t', NULL, '2019-06-01'), (6, 'ann', 'zed', '', '2021-01-01')");
  ASSERT_EQ(Search(*candidates_.Get()), S_OK) << LastError();
  ASSERT_EQ(IdsAt({0, 1, 2, 3, 4, 5}), (Ids{6, 2, 1, 3, 4, 5}));
  const std::vector<LONG> found{0, 1, 2, 3, 4, 5}, reversed{5, 4, 3, 2, 1, 0};
  struct Case {
    bool ascending;
    std::vector<LONG> shown;
    Ids expected;
    const char* label;
  } cases[] = {
      {true, found, {6, 2, 1, 4, 3, 5}, "ann zed twice, bob young twice, the sender, the blank name"},
      {false, found, {3, 1, 4, 6, 2, 5}, "descending: equal names still in the list's order, blank last"},
      {true, reversed, {2, 6, 4, 1, 3, 5}, "equal names in the reversed list's order"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sorted(ICandidatesOrder::kName, c.ascending, c.shown), c.expected) << c.label;
}

// The name column, like any other, sorts by value when every filled name
// reads as a number, or every one as a date (mm.dd.yyyy).
TEST_F(FoundOrderTest, NamesThatAllReadAsNumbersOrDatesSortByValue) {
  const std::vector<LONG> shown{0, 1, 2, 3};  // the candidates 2, 1, 3, 4; 3 has neither name nor sender
  struct Case {
    const char* names;
    bool ascending;
    Ids expected;
    const char* label;
  } cases[] = {
      {"(1, '10', ''), (2, '9', ''), (4, '', '2.5')", true, {4, 2, 1, 3}, "2.5, 9, 10 (as text: 2.5, 10, 9)"},
      {"(1, '10', ''), (2, '9', ''), (4, '', '2.5')", false, {1, 2, 4, 3}, "numbers descending, empty last"},
      {"(1, '12.31.2019', ''), (2, '01.15.2020', ''), (4, '02.01.2019', '')",
       true,
       {4, 1, 2, 3},
       "by date (as text: 01.15.2020 first)"},
      {"(1, '12.31.2019', ''), (2, '01.15.2020', ''), (4, '02.01.2019', '')",
       false,
       {2, 1, 4, 3},
       "dates descending, empty last"},
  };
  world_.Sql("UPDATE candidate SET from1 = '' WHERE id = 3");
  for (const Case& c : cases) {
    world_.Sql(std::string("UPDATE candidate c SET first_name = n.first, last_name = n.last FROM (VALUES ") + c.names +
               ") AS n(id, first, last) WHERE c.id = n.id");
    EXPECT_EQ(Sorted(ICandidatesOrder::kName, c.ascending, shown), c.expected) << c.label;
  }
}

// The procedure answers the stored ids whose cells are filled, in the
// wanted order, each with the rank of its cell (equal cells one rank; ids
// not stored and empty cells give no row), whether the list is a wide share
// of the stored candidates (their names read in order) or a small one (each
// name looked up).
TEST_F(FoundOrderTest, TheDatabaseGivesTheFilledIdsInOrderWithTheRanksOfTheirCells) {
  // Candidate 5 has a name of blanks; 9 is not stored.
  world_.Sql("INSERT INTO candidate (id, first_name, last_name, from1) VALUES (5, ' ', '', NULL)");
  struct Case {
    const char* ids;
    LONG column;
    int ascending;
    const char* expected;  // rank:id, by rank and id
    const char* label;
  } cases[] = {
      {"4,2,5,3,1,9", ICandidatesOrder::kName, 1, "1:2 2:1 2:4 3:3", "ann zed, bob young twice, the sender"},
      {"4,2,5,3,1,9", ICandidatesOrder::kName, 0, "1:3 2:1 2:4 3:2", "names descending"},
      {"9,3,4", ICandidatesOrder::kName, 1, "1:4 2:3", "a part of the list"},
      {"4,2,5,3,1,9", ICandidatesOrder::kJobTitle, 1, "1:2 1:4 2:1", "titles that read as numbers: 9, 9, 10"},
  };
  // The ids in the order given, checked to follow the ranks, then by rank and id.
  auto answer = [this](const Case& c) {
    const std::string call = std::string("msp_SCandidateOrder('") + c.ids + "', " + std::to_string(c.column) + ", " +
                             std::to_string(c.ascending) + ") WITH ORDINALITY AS o(id, sort_rank, n)";
    const std::string steps = "SELECT sort_rank - lag(sort_rank, 1, 0) OVER (ORDER BY n) AS step FROM " + call;
    EXPECT_EQ(world_.Scalar("SELECT count(*) FROM (" + steps + ") s WHERE step NOT IN (0, 1)"), "0") << c.label;
    return world_.Scalar("SELECT string_agg(sort_rank || ':' || id, ' ' ORDER BY sort_rank, id) FROM " + call);
  };
  for (const Case& c : cases) EXPECT_EQ(answer(c), c.expected) << c.label << ", wide";

  // A thousand candidates more: the same lists are a small share of them.
  world_.Sql(
      "INSERT INTO candidate (id, first_name, last_name)"
      " SELECT 1000 + g, 'Amy', 'Other' FROM generate_series(1, 1000) AS g");
  world_.Sql("ANALYZE candidate");
  for (const Case& c : cases) EXPECT_EQ(answer(c), c.expected) << c.label << ", short";
}

// A list marked in bits beside its ids gives the same answer: the bits
// read a wide list by name, a short list and the other columns go as
// before, and so do names that all read as numbers.
TEST_F(FoundOrderTest, AListMarkedInBitsGivesTheSameAnswer) {
  // Candidate 5 has a name of blanks; 9 is not stored. The ids 1 to 5 are
  // the bits 1 to 5 of the first byte, 9 the bit 1 of the second.
  world_.Sql("INSERT INTO candidate (id, first_name, last_name, from1) VALUES (5, ' ', '', NULL)");
  const char* marks = "'\\x3e02'::bytea";
  struct Case {
    LONG column;
    int ascending;
    const char* expected;  // rank:id, by rank and id
    const char* label;
  } cases[] = {
      {ICandidatesOrder::kName, 1, "1:2 2:1 2:4 3:3", "ann zed, bob young twice, the sender"},
      {ICandidatesOrder::kName, 0, "1:3 2:1 2:4 3:2", "names descending"},
      {ICandidatesOrder::kJobTitle, 1, "1:2 1:4 2:1", "titles that read as numbers: 9, 9, 10"},
  };
  // The ids in the order given, checked to follow the ranks, then by rank and id.
  auto answer = [this, marks](LONG column, int ascending, const char* label) {
    const std::string call = std::string("msp_SCandidateOrder('4,2,5,3,1,9', ") + std::to_string(column) + ", " +
                             std::to_string(ascending) + ", " + marks + ") WITH ORDINALITY AS o(id, sort_rank, n)";
    const std::string steps = "SELECT sort_rank - lag(sort_rank, 1, 0) OVER (ORDER BY n) AS step FROM " + call;
    EXPECT_EQ(world_.Scalar("SELECT count(*) FROM (" + steps + ") s WHERE step NOT IN (0, 1)"), "0") << label;
    return world_.Scalar("SELECT string_agg(sort_rank || ':' || id, ' ' ORDER BY sort_rank, id) FROM " + call);
  };
  for (const Case& c : cases) EXPECT_EQ(answer(c.column, c.ascending, c.label), c.expected) << c.label << ", wide";

  world_.Sql(
      "INSERT INTO candidate (id, first_name, last_name)"
      " SELECT 1000 + g, 'Amy', 'Other' FROM generate_series(1, 1000) AS g");
  world_.Sql("ANALYZE candidate");
  for (const Case& c : cases) EXPECT_EQ(answer(c.column, c.ascending, c.label), c.expected) << c.label << ", short";

  // Names that read as numbers, 2.5, 9 and 10, sort by value.
  world_.Sql("DELETE FROM candidate WHERE id > 1000");
  world_.Sql("ANALYZE candidate");
  world_.Sql(
      "UPDATE candidate c SET first_name = n.first, last_name = '', from1 = '' FROM (VALUES (1, '10'), (2, '9'), "
      "(3, ''), (4, '2.5')) AS n(id, first) WHERE c.id = n.id");
  EXPECT_EQ(answer(ICandidatesOrder::kName, 1, "numbers"), "1:4 2:2 3:1") << "names that read as numbers";
}

TEST_F(FoundOrderTest, OnlyTheGivenPositionsAreSortedAndACandidateNoLongerStoredGoesLast) {
  // Positions 0, 1 and 3 hold the candidates 2, 1 and 4.
  world_.Sql("DELETE FROM candidate WHERE id = 2");
  EXPECT_EQ(Sorted(ICandidatesOrder::kName, true, {0, 1, 3}), (Ids{1, 4, 2}));
}

TEST_F(FoundOrderTest, RefusesAColumnOrPositionOutOfRangeAndLeavesAWholeCollectionToTheList) {
  std::vector<LONG> order{7};
  EXPECT_EQ(order_->OrderBy(ICandidatesOrder::kColumnCount, VARIANT_TRUE, {0, 1}, &order), E_INVALIDARG);
  EXPECT_EQ(order_->OrderBy(-1, VARIANT_TRUE, {0, 1}, &order), E_INVALIDARG);
  EXPECT_EQ(order_->OrderBy(ICandidatesOrder::kName, VARIANT_TRUE, {0, 4}, &order), E_INVALIDARG);
  EXPECT_TRUE(order.empty());

  // A collection read whole (the work list) holds its rows already.
  world_.Sql("UPDATE candidate SET recruter = 901");
  world_.Sql("UPDATE app_user SET password_hash = kv_password_hash('pw') WHERE id = 901");
  FlowTestEnvironment::LogOn("rita", "pw");
  ASSERT_EQ(candidates_->InitWork(901), S_OK) << LastError();
  ASSERT_EQ(CountOf(*candidates_.Get()), 4);
  EXPECT_EQ(order_->OrderBy(ICandidatesOrder::kName, VARIANT_TRUE, {0, 1, 2, 3}, &order), S_FALSE);
  EXPECT_TRUE(order.empty());
}

// Both forms of the search run one body: the rows come in the ids' order.
TEST_F(FoundOrderTest, TheSearchsIdsAndRowsAgree) {
  const std::string arguments =
      "(0, '', 0, '', 0, '', '', '', '', '', '', '', '', '', '', 0, -1, 0, -1, -1, -1, NULL, 0, -1, -1, -1, '', 0, "
      "0)";
  const std::string ids = world_.Scalar("SELECT ids FROM msp_SCandidateIds" + arguments);
  EXPECT_EQ(ids, "2,1,3,4");
  EXPECT_EQ(world_.Scalar("SELECT string_agg(found.id::text, ',' ORDER BY found.ordinality) FROM msp_SCandidates" +
                          arguments + " WITH ORDINALITY AS found"),
            ids);
}

}  // namespace
