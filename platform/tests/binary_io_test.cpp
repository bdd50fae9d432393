/*
 * Checks the byte writer and reader against each other: values must come back in the order they
 * were written, with the integer layout also pinned byte by byte. The failure cases give a fresh
 * reader too little data, or a length field that promises too much, and expect PlatformError.
 */
#include "platform/binary_io.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace qz {
namespace {

TEST(ByteIo, WritesAndReadsLittleEndian) {
  ByteWriter writer;
  writer.WriteUInt8(0xAB);
  writer.WriteInt16(-2);
  writer.WriteInt32(0x01020304);
  writer.WriteFloat(1.5f);
  writer.WriteLengthPrefixed("xyz");
  // The first three values take 1 + 2 + 4 = 7 bytes; -2 is 0xFFFE, so FE precedes FF.
  EXPECT_EQ(writer.Bytes().substr(0, 7), std::string("\xAB\xFE\xFF\x04\x03\x02\x01", 7));

  ByteReader reader(writer.Bytes());
  EXPECT_EQ(reader.ReadUInt8(), 0xAB);
  EXPECT_EQ(reader.ReadInt16(), -2);
  EXPECT_EQ(reader.ReadInt32(), 0x01020304);
  EXPECT_EQ(reader.ReadFloat(), 1.5f);
  EXPECT_EQ(reader.ReadLengthPrefixed(), "xyz");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ByteIo, ShortReadsRaiseAndDoNotMove) {
  // One byte short of the four that each read below asks for.
  const std::string three("\x01\x02\x03", 3);
  const std::function<void(ByteReader&)> reads[] = {
      [](ByteReader& r) { (void)r.ReadInt32(); },
      [](ByteReader& r) { (void)r.ReadFloat(); },
      [](ByteReader& r) { (void)r.ReadBytes(4); },
      [](ByteReader& r) { r.Skip(4); },
  };
  for (const auto& read : reads) {
    ByteReader reader(three);
    EXPECT_THROW(read(reader), PlatformError);
    EXPECT_EQ(reader.Position(), 0u);
  }
}

TEST(ByteIo, LengthFieldsAreCheckedAgainstWhatRemains) {
  // Two bytes, "ab", follow the length field, so length times unit may be at most 2: one unit of 2
  // fits, two units need 4. The last case needs 0x3FFFFFFF8 bytes, which 32 bits cannot hold.
  const struct {
    std::int32_t length;
    std::size_t unit;
    bool ok;
  } cases[] = {{2, 1, true}, {3, 1, false}, {-1, 1, false}, {1, 2, true}, {2, 2, false},
               {0x7FFFFFFF, 8, false}};
  for (const auto& c : cases) {
    ByteWriter writer;
    writer.WriteInt32(c.length);
    writer.WriteBytes("ab");
    ByteReader reader(writer.Bytes());
    if (c.ok)
      EXPECT_EQ(reader.ReadLength(c.unit), static_cast<std::size_t>(c.length));
    else
      EXPECT_THROW((void)reader.ReadLength(c.unit), PlatformError) << c.length;
  }
}

}  // namespace
}  // namespace qz
