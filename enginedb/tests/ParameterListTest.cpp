// Parameter lists: entries typed by their setters, the collection members.

#include "EngineFixture.h"

namespace {

using ParameterListTest = EngineFixture;

// Adds one entry with each setter used, then reads each back by position and compares it with the
// row of the same index in the expected table. Both sequences must keep the same order.
TEST_F(ParameterListTest, SettersTypeTheEntries) {
  auto list = NewList();
  std::vector<std::uint8_t> picture(5, 7);
  // The one entry with direction 2. It reads back with the same type as a long, 3, and only its
  // size of 2 tells them apart.
  list->AddShortValue(5, Bstr("idret"), 2);
  list->AddBSTRValue(Bstr("abc"), Bstr("name"), 1);
  // The chunk sizes expected below are four per character with a minimum of 4: the empty text
  // gives 4 and ten characters give 40.
  list->AddChunkValue(Bstr(""), Bstr("empty"), 1);
  list->AddChunkValue(Bstr("0123456789"), Bstr("ten"), 1);
  list->AddLongValue(70000, Bstr("long"), 1);
  list->AddDATEValue(40634.5, Bstr("date"), 1);
  list->AddDblValue(2.5, Bstr("double"), 1);
  list->AddImageValue(Variant::FromBytes(picture), Bstr("picture"), 1);
  list->AddBSTRValue(Bstr("r\xC3\xA9sum\xC3\xA9"), Bstr("accented"), 1);

  struct Expected {
    SHORT type;
    LONG size;
    SHORT direction;
    LONG chunk;
    Variant value;
  };
  const Expected expected[] = {
      {3, 2, 2, 0, Variant(static_cast<std::int16_t>(5))},
      {8, 3, 1, 0, Variant("abc")},
      {201, 4, 1, 1, Variant("")},
      {201, 40, 1, 1, Variant("0123456789")},
      {3, 4, 1, 0, Variant(70000)},
      {7, 4, 1, 0, Variant::FromDate(40634.5)},
      {5, 8, 1, 0, Variant(2.5)},
      {205, 5, 1, 0, Variant::FromBytes(picture)},
      {8, 6, 1, 0, Variant("r\xC3\xA9sum\xC3\xA9")},  // size counts characters, not bytes
  };
  LONG count = 0;
  list->get_Count(&count);
  // The loop indexes the expected table by position, so a larger count must stop the test before
  // it reads past the nine rows.
  ASSERT_EQ(count, 9);
  for (LONG i = 0; i < count; ++i) {
    auto entry = EntryAt(*list.Get(), i);
    SHORT type = 0, direction = 0;
    // Starts at -1 so that the 0 expected for each entry, the image included, must come from the
    // getter.
    LONG size = 0, chunk = 0, picture = -1;
    Variant value;
    entry->get_DataTypeEnum(&type);
    entry->get_Size(&size);
    entry->get_ParameterDirectionEnum(&direction);
    entry->get_Chunk(&chunk);
    entry->get_IsPicture(&picture);
    entry->get_Value(&value);
    EXPECT_EQ(type, expected[i].type) << i;
    EXPECT_EQ(size, expected[i].size) << i;
    EXPECT_EQ(direction, expected[i].direction) << i;
    EXPECT_EQ(chunk, expected[i].chunk) << i;
    EXPECT_EQ(picture, 0) << i;
    EXPECT_TRUE(value == expected[i].value) << i;
  }
}

TEST_F(ParameterListTest, PositionsAreChecked) {
  auto list = NewList();
  Variant item;
  // Position 0 is already out of range in an empty list.
  EXPECT_EQ(list->Item(Variant(0), &item), E_INVALIDARG);
  for (int i = 0; i < 3; ++i) list->AddLongValue(i, Bstr("p" + std::to_string(i)), 1);
  // With three entries the valid positions are 0 to 2; these two lie just outside. Item answers
  // E_INVALIDARG, while Remove and Swap below answer E_FAIL.
  for (LONG position : {-1, 3}) EXPECT_EQ(list->Item(Variant(position), &item), E_INVALIDARG) << position;
  EXPECT_EQ(list->Remove(3), E_FAIL);
  EXPECT_EQ(list->Swap(0, 3), E_FAIL);
  EXPECT_EQ(list->Swap(1, 1), S_OK);
  // Turns p0, p1, p2 into p2, p1, p0; removing position 0 then moves p1 to the front.
  EXPECT_EQ(list->Swap(0, 2), S_OK);
  Bstr name;
  EntryAt(*list.Get(), 0)->get_Name(&name);
  EXPECT_EQ(name, Bstr("p2"));
  EXPECT_EQ(list->Remove(0), S_OK);
  EntryAt(*list.Get(), 0)->get_Name(&name);
  EXPECT_EQ(name, Bstr("p1"));
}

TEST_F(ParameterListTest, AnEnumeratorKeepsTheEntriesOfItsTime) {
  auto list = NewList();
  list->AddLongValue(1, Bstr("one"), 1);
  list->AddLongValue(2, Bstr("two"), 1);
  ComPtr<IUnknown> unknown;
  ASSERT_EQ(list->get__NewEnum(unknown.GetAddressOf()), S_OK);
  // Clearing after the enumerator is made but before it is read shows that it holds the entries
  // itself.
  list->Clear();
  auto enumerator = unknown.As<IEnumVARIANT>();
  Variant items[2];
  ULONG fetched = 0;
  EXPECT_EQ(enumerator->Next(2, items, &fetched), S_OK);
  Bstr name;
  QueryTo<IDbase>(items[1].pdispVal())->get_Name(&name);
  EXPECT_EQ(name, Bstr("two"));
}

TEST_F(ParameterListTest, ANewEntryHasTheRecordShapeDefaults) {
  ComPtr<IDbase> entry;
  ASSERT_EQ(CreateInstance("NLEngineDb.Dbase", &entry), S_OK);
  // The flag and nameA start with values other than the expected defaults, so a getter that wrote
  // nothing would fail the checks.
  LONG id = 0, flag = 1;
  Bstr name, nameA("x");
  entry->get_Id(&id);
  entry->get_New(&flag);
  entry->get_Name(&name);
  entry->get_NameA(&nameA);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(name, Bstr(""));
  EXPECT_TRUE(nameA.IsNull());
}

}  // namespace
