// The field reader and the parameter builder against rows and output values
// a real server returns.

#include "FlowTest.h"
#include "flow/DbMethod.h"
#include "flow/FillBase.h"
#include "flow/Type.h"

namespace {

// Runs typed reads of a recordset against a database function returning two rows, the first filled
// and the second NULL in every column but flag. The fixture opens the rows on the first one; tests
// move on with NextRow, and both the field reader and the row reader read whatever row the shared
// recordset stands on. Long and binary values come from a second function, and the output reader
// is tested apart, on a parameter list filled by hand.
class FieldReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The column order matters: the row reader's test expects zero-based positions, big at 1 and
    // digits at 7. The second row holds false, not NULL, in flag.
    world_.Sql(
        "CREATE FUNCTION msp_STypesTest() RETURNS TABLE (name text, big int, small smallint, ratio float8, "
        "amount numeric(10,2), born timestamp, flag boolean, digits text, letters text, missing int) "
        "LANGUAGE sql AS $$ VALUES ('Ann', 70000, -5::smallint, 1.5::float8, 12.25, '2011-04-01'::timestamp, true, "
        "'12', 'ab', NULL::int), (NULL, NULL, NULL, NULL, NULL, NULL, false, NULL, NULL, NULL) $$");
    base_ = Create<IBase>(CLSID_BaseObj);
    // A failed ASSERT here keeps the test body from running, so no test reads through an empty
    // rows_.
    ASSERT_EQ(base_->ExecStoredProcRecordsetNull(Bstr("msp_STypesTest"), nullptr, nullptr, rows_.GetAddressOf()), S_OK);
  }
  void NextRow() { ASSERT_EQ(rows_->MoveNext(), S_OK); }

  FlowTestEnvironment world_;
  ComPtr<IBase> base_;
  ComPtr<ado::IRecordset> rows_;
  IType type_;
};

TEST_F(FieldReaderTest, ReadsEachTypeAndGivesDefaultsForNull) {
  Bstr text;
  LONG number = 0;
  SHORT shortNumber = 0;
  double real = 0;
  DATE date = 0;
  // The column is declared as name, so this read also shows that letter case does not matter.
  type_.GetValField("NAME", rows_.Get(), &text);
  EXPECT_EQ(text, Bstr("Ann"));
  type_.GetValLong("digits", rows_.Get(), &number);
  EXPECT_EQ(number, 12);
  type_.GetValInt("big", rows_.Get(), &number);
  EXPECT_EQ(number, 70000);
  // The SHORT overload cuts the value without an error: 70000 - 65536 = 4464.
  type_.GetValInt("big", rows_.Get(), &shortNumber);
  EXPECT_EQ(shortNumber, 4464);  // the low 16 bits
  type_.GetValInt("small", rows_.Get(), &number);
  EXPECT_EQ(number, -5);
  type_.GetValDouble("amount", rows_.Get(), &real);
  EXPECT_EQ(real, 12.25);
  type_.GetValDouble("big", rows_.Get(), &real);
  EXPECT_EQ(real, 0.0);  // an integer column is no double
  type_.GetValDate("born", rows_.Get(), &date);
  EXPECT_EQ(date, *DateFromParts(2011, 4, 1));
  type_.GetValBOOL("flag", rows_.Get(), &number);
  EXPECT_EQ(number, 1);
  // The value 70000 is not zero, yet it reads as 0, because the column is no boolean.
  type_.GetValBOOL("big", rows_.Get(), &number);
  EXPECT_EQ(number, 0);

  NextRow();
  // Values other than the defaults, so that a reader that leaves its output untouched on NULL
  // fails the checks below.
  number = shortNumber = 9;
  real = date = 9;
  type_.GetValField("name", rows_.Get(), &text);
  EXPECT_EQ(text, Bstr(""));
  type_.GetValLong("big", rows_.Get(), &number);
  EXPECT_EQ(number, 0);
  type_.GetValInt("small", rows_.Get(), &shortNumber);
  EXPECT_EQ(shortNumber, 0);
  type_.GetValDouble("ratio", rows_.Get(), &real);
  EXPECT_EQ(real, 0.0);
  type_.GetValDate("born", rows_.Get(), &date);
  EXPECT_EQ(date, 0.0);
  type_.GetValBOOL("flag", rows_.Get(), &number);
  EXPECT_EQ(number, 0);
}

TEST_F(FieldReaderTest, AFailedReadRaisesOnTheFirstRowOnly) {
  LONG number = 5;
  try {
    type_.GetValLong("NoSuchColumn", rows_.Get(), &number);
    FAIL() << "no text raised";
  } catch (const TextError& error) {
    // Finding the text at position 0 with rfind checks the beginning only, so the line number that
    // ends the message may change freely.
    EXPECT_EQ(
        std::string(error.what())
            .rfind("Error geting field NoSuchColumn from SQL server. Method IType::GetValLong. File: Type, line ", 0),
        0u)
        << error.what();
  }
  // The column exists, but its text 'ab' is no number; a failed conversion raises on the first row
  // just as a missing column does.
  EXPECT_THROW(type_.GetValLong("letters", rows_.Get(), &number), TextError);

  NextRow();
  number = 5;
  // The same missing column that raised on the first row now raises nothing, and the output is set
  // from 5 to 0.
  EXPECT_NO_THROW(type_.GetValLong("NoSuchColumn", rows_.Get(), &number));
  EXPECT_EQ(number, 0);
}

// A reader of many rows finds its fields once, in any letter case, and
// reads them by position as 32-bit integers (0 for NULL).
TEST_F(FieldReaderTest, ARowReaderReadsIntegersByTheirFieldsPositions) {
  RowReader reader(rows_);
  const LONG big = reader.FieldIndex("BIG");
  const LONG digits = reader.FieldIndex("Digits");
  EXPECT_EQ(big, 1);
  EXPECT_EQ(digits, 7);
  EXPECT_EQ(reader.LongAt(big), 70000);
  EXPECT_EQ(reader.LongAt(digits), 12);
  // A failed conversion surfaces here as ComError, while GetValLong raises TextError for the same
  // column; a caller moved from one reader to the other must catch the other type.
  EXPECT_THROW(reader.LongAt(reader.FieldIndex("letters")), ComError);
  try {
    reader.FieldIndex("NoSuchColumn");
    FAIL() << "no text raised";
  } catch (const TextError& error) {
    EXPECT_EQ(std::string(error.what())
                  .rfind("Error geting field NoSuchColumn from SQL server. Method RowReader::FieldIndex(). File: "
                         "DbMethod, line ",
                         0),
              0u)
        << error.what();
  }

  // The reader was made on the first row but follows the recordset, so the positions found there
  // still serve after the move.
  NextRow();
  EXPECT_EQ(reader.LongAt(big), 0);
  EXPECT_EQ(reader.LongAt(digits), 0);
}

TEST_F(FieldReaderTest, LongTextsAndBinaryDataComeInOneChunk) {
  world_.Sql(
      "CREATE FUNCTION msp_SLongTest() RETURNS TABLE (body text, empty text, picture bytea) LANGUAGE sql AS "
      "$$ SELECT repeat('x', 100000), '', '\\x0001ff'::bytea $$");
  ComPtr<ado::IRecordset> rows;
  ASSERT_EQ(base_->ExecStoredProcRecordsetNull(Bstr("msp_SLongTest"), nullptr, nullptr, rows.GetAddressOf()), S_OK);
  Bstr text("unset");
  Variant bytes;
  type_.GetLongValField("body", rows.Get(), &text);
  EXPECT_EQ(text.size(), 100000u);
  // The text still holds the 100000 letters of the read before, so an empty field must overwrite
  // it.
  type_.GetLongValField("empty", rows.Get(), &text);
  EXPECT_EQ(text, Bstr(""));
  type_.GetBinaryValField("picture", rows.Get(), &bytes);
  // The leading zero byte shows that the data is not handled as zero-terminated text.
  EXPECT_EQ(bytes.bytes(), (std::vector<std::uint8_t>{0, 1, 0xff}));
}

TEST(FillBase, ReadsOutputsByPosition) {
  FlowTestEnvironment world;
  CFillBase fill;
  EXPECT_EQ(fill.GetOutLong(nullptr), -1);
  auto list = Create<IDbases>(CLSID_DbasesObj);
  EXPECT_EQ(fill.GetOutLong(list.Get()), -1);

  struct Case {
    Variant first;
    LONG asLong;
  };
  // Only an integer is taken: the text "42" is not converted, and it gives -1 like a date or NULL.
  // A stored -1 therefore looks the same as no value.
  const Case cases[] = {{Variant(42), 42}, {Variant("42"), -1}, {Variant::FromDate(3.0), -1}, {Variant::Null(), -1}};
  for (const auto& c : cases) {
    list->Clear();
    list->AddLongValue(0, Bstr("a"), 2);
    At<IDbase>(*list.Get(), 0)->put_Value(c.first);
    EXPECT_EQ(fill.GetOutLong(list.Get()), c.asLong);
  }

  list->Clear();
  list->AddLongValue(3, Bstr("a"), 2);
  LONG second = 99;
  try {
    // With one element in the list, the pair fails on the second, which the message counts from
    // zero as element 1.
    fill.GetOutLongPair(list.Get(), &second);
    FAIL() << "no text raised";
  } catch (const TextError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Failed get Item for element 1. File: FillBase, line ", 0), 0u);
  }
  list->AddLongValue(7, Bstr("b"), 2);
  // The first element, 3, is the return value; the second, 7, goes to the output argument.
  EXPECT_EQ(fill.GetOutLongPair(list.Get(), &second), 3);
  EXPECT_EQ(second, 7);

  list->Clear();
  list->AddLongValue(0, Bstr("a"), 2);
  At<IDbase>(*list.Get(), 0)->put_Value(Variant::FromBool(true));
  // True comes back as -1, the value of VARIANT_TRUE, not as 1.
  EXPECT_EQ(fill.GetOutBOOL(list.Get()), -1);
  At<IDbase>(*list.Get(), 0)->put_Value(Variant::Null());
  EXPECT_EQ(fill.GetOutBSTR(list.Get()), Bstr(""));
}

}  // namespace
