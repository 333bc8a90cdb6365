/*
 * Checks that bytes packed into a Variant come back whole through GetSafeArrayData, and that it
 * gives null for variants holding no array.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "com/Variant.h"
#include "manager/controls/ClientFiles.h"

namespace {

TEST(ByteArrayTest, BytesGoIntoAVariantOfTheirOwnAndComeBack) {
  std::uint8_t bytes[] = {0x25, 0x50, 0x44, 0x46, 0x00, 0xff};
  Variant value;
  MakeByteArrayVariant(bytes, sizeof bytes, &value);
  bytes[0] = 0;  // the variant holds a copy
  // VT_ARRAY (0x2000) combined with VT_UI1 (0x11).
  EXPECT_EQ(value.vt(), 0x2011);
  ASSERT_EQ(value.bytes().size(), sizeof bytes);
  const std::uint8_t* data = GetSafeArrayData(value);
  ASSERT_NE(data, nullptr);
  // Compared by length, since a string comparison would stop at the zero byte.
  EXPECT_EQ(std::memcmp(data, "%PDF\0\xff", 6), 0);
}

TEST(ByteArrayTest, OtherVariantsHaveNoArrayData) {
  EXPECT_EQ(GetSafeArrayData(Variant("%PDF")), nullptr);
  EXPECT_EQ(GetSafeArrayData(Variant()), nullptr);
  EXPECT_EQ(GetSafeArrayData(Variant::FromByte(7)), nullptr);
}

}  // namespace
